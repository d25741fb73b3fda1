#pragma once

class _Map;

// The snowfall. This version keeps a steady count of flakes and draws none.
class _SnowflakeSystem {
public:
    int flakeCount = 400;

    _SnowflakeSystem() = default;
    virtual ~_SnowflakeSystem();

    void update(_Map* /*map*/) {}
    void draw() {}
};

extern _SnowflakeSystem* pSnowflakeSystem;
