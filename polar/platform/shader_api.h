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
    // A bitmap on the graphics card to draw into and sample smoothly, whose
    // contents need not survive a lost context; null when it cannot be made.
    ALLEGRO_BITMAP* (*createSmoothTarget)(int width, int height);
    void (*destroyBitmap)(ALLEGRO_BITMAP* bitmap);
    // Makes the bitmap the drawing target; returns the one it replaces.
    ALLEGRO_BITMAP* (*setTarget)(ALLEGRO_BITMAP* bitmap);
    // Replaces a rectangle of the target with what the program in use
    // gives, whatever the blender.
    void (*fillRegion)(float x, float y, float width, float height);
    bool (*setSampler)(const char* name, ALLEGRO_BITMAP* bitmap, int unit);
    // Where a bitmap's pixels lie in its texture: u = scale[0]·x + scale[1],
    // v = scale[2]·y + scale[3], for x and y in bitmap pixels, y down.
    void (*textureCoords)(ALLEGRO_BITMAP* bitmap, float (&scale)[4]);
};

extern const ShaderApi kAllegroShaderApi;
