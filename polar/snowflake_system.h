#pragma once

class _Map;

// Stand-in for the snowfall until the real one lands: no flakes.
class _SnowflakeSystem {
public:
    _SnowflakeSystem();
    virtual ~_SnowflakeSystem();

    void update(_Map* map);
    void draw();

    // How many flakes are falling; read by the rules every tick.
    int flakeCount = 0;
};

// Created and deleted by main.
extern _SnowflakeSystem* pSnowflakeSystem;
