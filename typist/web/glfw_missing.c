/* The GLFW functions emscripten 3.1.6 lacks (see glfw_missing.h). raylib
 * calls them only for resizable and high-DPI windows; the game's canvas is
 * neither (the page scales it), so doing nothing is what they would do. */
#include "web/glfw_missing.h"

void glfwSetWindowAttrib(GLFWwindow* window, int attrib, int value) {
    (void)window;
    (void)attrib;
    (void)value;
}

GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* window,
                                                            GLFWwindowcontentscalefun callback) {
    (void)window;
    (void)callback;
    return 0; /* there was no callback before */
}
