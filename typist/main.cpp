#include <raylib.h>

int main() {
    InitWindow(800, 600, "Zindle!");
    CloseWindow();
    return 0;
}
