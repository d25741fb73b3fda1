#include "shader_system.h"

#include "game_log.h"

_ShaderSystem* pShaderSystem = nullptr;

_ShaderSystem::_ShaderSystem() = default;

_ShaderSystem::~_ShaderSystem() {
    writeLog("Shader system cleaned successfully", kStatusOk);
}

void _ShaderSystem::initShaders() {}

void _ShaderSystem::initMapLights(_Map* map) {
    (void)map;
}

void _ShaderSystem::initPenguinLights(_PenguinSystem* penguins) {
    (void)penguins;
}

void _ShaderSystem::useShader(int which) {
    (void)which;
}

void _ShaderSystem::unuseShader() {}

void _ShaderSystem::enableLight(int slot) {
    (void)slot;
}

void _ShaderSystem::setTint(float tint) {
    (void)tint;
}

void _ShaderSystem::setLight(int, float, float, float, float, float, float) {}

void _ShaderSystem::updateLights(_Map*, _PenguinSystem*) {}

void _ShaderSystem::setDaylight(int) {}
