#include "shader_system.h"

#include "game_log.h"

_ShaderSystem* pShaderSystem = nullptr;

_ShaderSystem::~_ShaderSystem() {
    writeLog("Shader system cleaned successfully", 0);
}
