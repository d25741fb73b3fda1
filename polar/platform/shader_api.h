#pragma once

#include <allegro5/allegro.h>

// The library's shader calls that the shader system makes, in one table, so
// the light bookkeeping and the start-up failures can be exercised without a
// graphics card. The game always uses kAllegroShaderApi.
struct ShaderApi {
    ALLEGRO_SHADER* (*create)();
    bool (*attachFile)(ALLEGRO_SHADER* shader, ALLEGRO_SHADER_TYPE type, const char* file);
    bool (*attachSource)(ALLEGRO_SHADER* shader, ALLEGRO_SHADER_TYPE type, const char* source);
    bool (*build)(ALLEGRO_SHADER* shader);
    void (*destroy)(ALLEGRO_SHADER* shader);
    // Null puts no custom shader in use.
    bool (*use)(ALLEGRO_SHADER* shader);
    bool (*setBool)(const char* name, bool value);
    bool (*setInt)(const char* name, int value);
    bool (*setFloat)(const char* name, float value);
    bool (*setFloatVector)(const char* name, int components, const float* values, int count);
    bool (*setIntVector)(const char* name, int components, const int* values, int count);
    // Draws a region of a bitmap at the same place on the target.
    void (*drawRegion)(ALLEGRO_BITMAP* bitmap, float x, float y, float width, float height);
};

extern const ShaderApi kAllegroShaderApi;
