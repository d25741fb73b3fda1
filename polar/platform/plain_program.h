#pragma once

#include <allegro5/allegro.h>

// A pixel program that does only what one kind of drawing needs. The
// library's own program decides per pixel whether to read a texture and
// whether to test alpha; a software renderer runs those decisions for every
// pixel, which costs a full-screen layer a third or more of its time. Each
// plain program gives exactly the colours the library's own gives for its
// kind of drawing, so nothing on screen changes.
class PlainProgram {
public:
    enum class Kind {
        kTextured,  // texture times the vertex colour: bitmaps, tinted or not
        kColoured,  // the vertex colour: filled shapes
    };

    explicit PlainProgram(Kind kind);
    ~PlainProgram();
    PlainProgram(const PlainProgram&) = delete;
    PlainProgram& operator=(const PlainProgram&) = delete;

    // Makes the program the current one for the target bitmap's display,
    // building it the first time. False, with the library's own program
    // left in use, when it cannot be built (it is not tried again) or the
    // target is a memory bitmap, which is drawn without any program.
    bool use();
    // Gives the drawing back to the library's own program.
    static void done();
    // Destroys the program while its display still exists; the next use
    // builds it again.
    void release();

private:
    Kind kind;
    ALLEGRO_SHADER* shader = nullptr;
    bool failed = false;
};
