// The GL 1.1 immediate-mode calls the viewer draws with, on WebGL: glBegin/glEnd with GL_POLYGON,
// glColor3d and glVertex2d. The browser's WebGL has no immediate mode; this supplies it. It also
// draws each frame in the square the page has chosen for the picture, so that the lattice stays
// square in a browser window of any shape.
//
// Each vertex takes the colour current when it is given, as in GL. A polygon is convex, so it is drawn
// as a triangle fan from its first vertex, which keeps GL's rasterisation rules: neighbouring polygons
// that share an edge tile with no gap and no overlap. Polygons are gathered into one buffer and drawn
// together at glFlush (or before a glClear, or when the buffer is full), and the buffer holds a frame
// of the largest lattice, so that one frame is one draw call rather than thousands.
//
// The browser may take the WebGL context away (a driver reset, a phone reclaiming memory) and give it
// back later with all its state gone. While it is lost nothing is drawn; when it comes back the shader
// program and buffer are made anew, the clear colour is set again and the picture is redrawn.
#include <GL/glut.h>
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>

#include "ising.h"

// WebGL's own calls under their other names, for the three that this layer wraps.
extern "C" void emscripten_glClear(GLbitfield mask);
extern "C" void emscripten_glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
extern "C" void emscripten_glFlush();

// The read-out's figures for the lattice just drawn (readout.cpp).
void showReadout();

// Sets the viewport to the square the page has chosen for the picture (Module.pictureSquare, in the
// drawing buffer's pixels from its top left), or to the whole buffer if it has chosen none. The
// clear covers the whole buffer whatever the viewport, so the rest is the clear colour.
EM_JS(void, placePicture, (), {
    var square = Module['pictureSquare'];
    if (square)
        GLctx.viewport(square.x, GLctx.drawingBufferHeight - square.y - square.side, square.side,
                       square.side);
    else
        GLctx.viewport(0, 0, GLctx.drawingBufferWidth, GLctx.drawingBufferHeight);
});

// Whether the browser has taken the context away.
EM_JS(bool, contextLost, (), { return GLctx.isContextLost(); });

// Listens on the canvas for the context's loss and return.
// Cancelling the loss tells the browser that the page can take the context back. The body is
// JavaScript, which clang-format's versions lay out each in its own way, so it stays as written.
// clang-format off
EM_JS(void, listenToContext, (), {
    Module['canvas'].addEventListener('webglcontextlost', function(event) { event.preventDefault(); });
    Module['canvas'].addEventListener('webglcontextrestored', function() { _glImmediateContextRestored(); });
});
// clang-format on

namespace {

constexpr GLenum POLYGON = 0x0009;       // GL_POLYGON, which GLES2's header does not have
constexpr int MAX_POLYGON_VERTICES = 64; // more than any polygon the viewer draws
// Triangle corners gathered before a draw call: a frame of the largest lattice, two triangles a cell.
constexpr int BATCH_VERTICES = 6 * SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE;

struct Vertex {
    GLfloat x, y;    // normalised device coordinates
    GLfloat r, g, b; // colour, 0 … 1
};

GLfloat currentColour[3] = {1.0f, 1.0f, 1.0f}; // GL's initial colour
bool insidePolygon = false;
Vertex polygon[MAX_POLYGON_VERTICES];
int polygonVertices = 0;
Vertex batch[BATCH_VERTICES];
int batchVertices = 0;

GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // GL's initial clear colour, until one is set
bool watchingContext = false;

GLuint program = 0;
GLuint buffer = 0;
GLint positionLocation = -1;
GLint colourLocation = -1;

const char* const VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec3 colour;
varying vec3 fragmentColour;
void main() {
    fragmentColour = colour;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(
precision mediump float;
varying vec3 fragmentColour;
void main() {
    gl_FragColor = vec4(fragmentColour, 1.0);
}
)";

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// From the layer's first call on, when the toolkit has made the context.
void watchContext()
{
    if (watchingContext)
        return;
    watchingContext = true;
    listenToContext();
}

// Made on first use, once the toolkit has made the context current, and again after a restore.
void prepare()
{
    if (program != 0)
        return;
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glLinkProgram(program);
    positionLocation = glGetAttribLocation(program, "position");
    colourLocation = glGetAttribLocation(program, "colour");
    glGenBuffers(1, &buffer);
}

void drawBatch()
{
    if (batchVertices == 0)
        return;
    if (contextLost()) { // what it held is gone: the redraw after the restore draws the lattice as it is then
        batchVertices = 0;
        return;
    }
    prepare();
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices * sizeof(Vertex)), batch,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(static_cast<GLuint>(positionLocation));
    glVertexAttribPointer(static_cast<GLuint>(positionLocation), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(static_cast<GLuint>(colourLocation));
    glVertexAttribPointer(static_cast<GLuint>(colourLocation), 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
    glDrawArrays(GL_TRIANGLES, 0, batchVertices);
    batchVertices = 0;
}

} // namespace

extern "C" {

// The context is back with GL's initial state and none of the objects made in it: the program and
// buffer are made again at the next draw, the clear colour is set again and the picture redrawn.
EMSCRIPTEN_KEEPALIVE void glImmediateContextRestored()
{
    program = 0;
    buffer = 0;
    emscripten_glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glutPostRedisplay();
}

void glBegin(GLenum mode)
{
    // Only polygons are supplied; anything else is ignored up to its glEnd.
    insidePolygon = mode == POLYGON;
    polygonVertices = 0;
}

void glColor3d(double red, double green, double blue)
{
    currentColour[0] = static_cast<GLfloat>(red);
    currentColour[1] = static_cast<GLfloat>(green);
    currentColour[2] = static_cast<GLfloat>(blue);
}

void glVertex2d(double x, double y)
{
    if (!insidePolygon || polygonVertices == MAX_POLYGON_VERTICES)
        return;
    polygon[polygonVertices++] = {static_cast<GLfloat>(x), static_cast<GLfloat>(y), currentColour[0],
                                  currentColour[1], currentColour[2]};
}

void glEnd()
{
    if (!insidePolygon)
        return;
    insidePolygon = false;
    const int triangles = polygonVertices - 2;
    if (triangles < 1)
        return;
    if (batchVertices + 3 * triangles > BATCH_VERTICES)
        drawBatch();
    for (int k = 1; k <= triangles; ++k) {
        batch[batchVertices++] = polygon[0];
        batch[batchVertices++] = polygon[k];
        batch[batchVertices++] = polygon[k + 1];
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    watchContext();
    clearColour[0] = red; // kept to be set again after a lost context comes back
    clearColour[1] = green;
    clearColour[2] = blue;
    clearColour[3] = alpha;
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask)
{
    watchContext();
    drawBatch(); // what came before the clear is drawn before it
    if (!contextLost())
        placePicture(); // a frame begins with its clear: drawn where the page now wants the picture
    emscripten_glClear(mask);
}

void glFlush()
{
    drawBatch();
    emscripten_glFlush();
    showReadout(); // a frame ends with its flush
}

} // extern "C"
