#pragma once

class _Map;
class _PenguinSystem;

// The lighting shaders. This version lights nothing: the scene is shown unlit.
class _ShaderSystem {
public:
    _ShaderSystem() = default;
    virtual ~_ShaderSystem();

    void initShaders() {}
    void initMapLights(_Map* /*map*/) {}
    void initPenguinLights(_PenguinSystem* /*penguins*/) {}
    void useShader(int /*which*/) {}
    void enableLight(int /*slot*/) {}
    void setTint(float /*tint*/) {}
    void setLight(int /*slot*/, float /*x*/, float /*y*/, float /*power*/, float /*r*/, float /*g*/,
                  float /*b*/) {}
    void updateLights(_Map* /*map*/, _PenguinSystem* /*penguins*/) {}
    void setDaylight(int /*flakeCount*/) {}
    void unuseShader() {}
};

extern _ShaderSystem* pShaderSystem;
