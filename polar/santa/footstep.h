#pragma once

// One footprint Santa left in the snow, in level pixels. Owned by Santa's
// footsteps list.
class _Footstep {
public:
    float x;
    float y;
    float alpha;

    _Footstep(float px, float py, float opacity) : x(px), y(py), alpha(opacity) {}
    virtual ~_Footstep() = default;
};
