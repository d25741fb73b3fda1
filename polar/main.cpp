#include "game_log.h"

int main() {
    writeLog("Application started", 0);
    return 0;
}
