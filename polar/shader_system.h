#pragma once

class _Map;
class _PenguinSystem;

// Stand-in for the lighting shaders until the real ones land: the scene is
// drawn unlit.
class _ShaderSystem {
public:
    _ShaderSystem();
    virtual ~_ShaderSystem();

    void initShaders();
    void initMapLights(_Map* map);
    void initPenguinLights(_PenguinSystem* penguins);
    // 1 selects the lighting program, 2 the footprint-clearing one.
    void useShader(int which);
    void unuseShader();
    void enableLight(int slot);
    void setTint(float tint);
    void setLight(int slot, float x, float y, float power, float r, float g, float b);
    void updateLights(_Map* map, _PenguinSystem* penguins);
    void setDaylight(int flakeCount);
};

// Created and deleted by main.
extern _ShaderSystem* pShaderSystem;
