/* Two GLFW functions that raylib's web platform calls and that emscripten's
 * GLFW gained only in emscripten 3.1.33; Debian 12 ships 3.1.6. This header is
 * forced into every C file of raylib's web build (-include), so the calls
 * compile against their real signatures; glfw_missing.c defines them. */
#ifndef TYPIST_WEB_GLFW_MISSING_H
#define TYPIST_WEB_GLFW_MISSING_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GLFWwindow GLFWwindow;
typedef void (*GLFWwindowcontentscalefun)(GLFWwindow* window, float xscale, float yscale);

void glfwSetWindowAttrib(GLFWwindow* window, int attrib, int value);
GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* window,
                                                            GLFWwindowcontentscalefun callback);

#ifdef __cplusplus
}
#endif

#endif
