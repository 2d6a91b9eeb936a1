#include "GLBackend.hpp"

#include "GLManager.hpp"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <memory>

namespace
{
    void setOrthoProjection(const Int2& parLogicalSize)
    {
        gluOrtho2D(0, parLogicalSize.x(), parLogicalSize.y(), 0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void beginTextured(int id)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
        glMatrixMode(GL_MODELVIEW);
    }

    void beginUntextured()
    {
        glDisable(GL_TEXTURE_2D);
        glMatrixMode(GL_MODELVIEW);
    }

    void color(const Color& parColor)
    {
        glColor4ub(parColor.r(), parColor.g(), parColor.b(), parColor.a());
    }

    void vertex(const Int2& parPoint)
    {
        glVertex2i(parPoint.x(), parPoint.y());
    }

    void drawTexturedQuad(const DrawCommand& parCommand)
    {
        beginTextured(parCommand.textureId);
        glBegin(GL_POLYGON);
        for (int i = 0; i < 4; i++)
        {
            glTexCoord2f(parCommand.texCoords[i].x(), parCommand.texCoords[i].y());
            vertex(parCommand.corners[i]);
        }
        glEnd();
    }

    // Each vertex in its own colour when the command has them; the colour last set stays current afterwards,
    // as it does in GL.
    void drawVertices(GLenum parMode, const DrawCommand& parCommand, int parCount)
    {
        beginUntextured();
        glBegin(parMode);
        for (int i = 0; i < parCount; i++)
        {
            if (parCommand.hasCornerColors)
                color(parCommand.cornerColors[i]);
            vertex(parCommand.corners[i]);
        }
        glEnd();
    }

    // The quadrilateral in the colour, with a band outside each edge fading to transparent.
    void drawBlurredBorder(const DrawCommand& parCommand)
    {
        const Int2* box = parCommand.corners;
        const Color& col = parCommand.cornerColors[0];
        const Int2 centre = (box[0] + box[1] + box[2] + box[3]) / 4;
        Int2 outer[4];
        for (int i = 0; i < 4; i++)
            outer[i] = box[i] + (box[i] - centre) * parCommand.borderCoefficient;
        beginUntextured();
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; i++)
        {
            const int j = (i + 1) % 4;
            glColor4ub(col.r(), col.g(), col.b(), col.a());
            vertex(box[i]);
            vertex(box[j]);
            glColor4ub(col.r(), col.g(), col.b(), 0);
            vertex(outer[j]);
            vertex(outer[i]);
        }
        glColor4ub(col.r(), col.g(), col.b(), col.a());
        for (int i = 0; i < 4; i++)
            vertex(box[i]);
        glEnd();
    }

    void drawBitmapText(const DrawCommand& parCommand)
    {
        beginUntextured();
        glRasterPos2i(parCommand.position.x(), parCommand.position.y());
        for (int i = 0; i < parCommand.textLength; i++)
            glutBitmapCharacter(parCommand.bitmapFont, static_cast<unsigned char>(parCommand.text[i]));
    }
}

void GLBackend::openWindow(int argc, char** argv, const char* title, int width, int height, bool isFullScreen)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    // Without a window manager the window would land at (-1, -1): ask for a place.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(title);

    glutDisplayFunc(GLManager::onDisplay);
    glutReshapeFunc(GLManager::onReshape);
    glutKeyboardFunc(GLManager::onKeyDown);
    glutKeyboardUpFunc(GLManager::onKeyUp);
    glutSpecialFunc(GLManager::onSpecialKeyDown);
    glutSpecialUpFunc(GLManager::onSpecialKeyUp);
    glutMouseFunc(GLManager::onMouseButton);
    // Closing the window must not end the process behind the program's back (the audio device would stay open):
    // the close function, or else the return from the loop, lets the program free everything first.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCloseFunc(GLManager::onClose);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHT0);
    glDisable(GL_FOG);
    glAlphaFunc(GL_GREATER, 0.1f);
    // The box normals are long edge products, not unit vectors: without this a lit face is burnt white or black.
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_BACK, GL_POINT);

    glutReshapeWindow(width, height);
    if (isFullScreen)
        glutFullScreen();
}

bool GLBackend::isControlHeld()
{
    return (glutGetModifiers() & GLUT_ACTIVE_CTRL) != 0;
}

void GLBackend::runEventLoop()
{
    glutIdleFunc(GLManager::onIdle);
    glutMainLoop();
}

void GLBackend::trackMouseMotion()
{
    glutMotionFunc(GLManager::onMouseMotion);
    glutPassiveMotionFunc(GLManager::onMousePassiveMotion);
}

void GLBackend::setCursorVisible(bool parIsVisible)
{
    glutSetCursor(parIsVisible ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
}

void GLBackend::setFullscreen(bool parIsFullscreen)
{
    if (parIsFullscreen)
        glutFullScreen();
    else
    {
        glutPositionWindow(10, 10);
        glutReshapeWindow(1024, 768);
    }
}

void GLBackend::requestRedisplay()
{
    glutPostRedisplay();
}

void GLBackend::reshape(const Int2& parRealSize, const Int2& parLogicalSize)
{
    applyMode();
    appliedMode = ViewMode::unknown;
    viewMode = ViewMode::flat;
    logicalSize = parLogicalSize;
    glViewport(0, 0, parRealSize.x(), parRealSize.y());
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setOrthoProjection(parLogicalSize);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    glutPostRedisplay();
}

void GLBackend::set2DMode(const Int2& parLogicalSize)
{
    viewMode = ViewMode::flat;
    logicalSize = parLogicalSize;
    isModeWanted = true;
}

void GLBackend::set3DMode(const float* parProjection, bool parIsLit)
{
    viewMode = ViewMode::deep;
    std::copy(parProjection, parProjection + 16, projection3D);
    isLitWanted = parIsLit;
    isModeWanted = true;
}

// The 3D look is asked for around each element drawn in it and the flat one after it: asked, a mode is only noted,
// and set when something is drawn, so elements drawn one after the other in 3D share one change of mode. Every
// other change of the state first sets the mode asked, so each draw sees the state the calls before it made.
void GLBackend::applyMode()
{
    if (!isModeWanted)
        return;
    isModeWanted = false;
    if (viewMode == ViewMode::flat)
    {
        if (appliedMode == ViewMode::flat && appliedSize == logicalSize)
            return;
        appliedMode = ViewMode::flat;
        appliedSize = logicalSize;
        apply2DMode(logicalSize);
    }
    else if (viewMode == ViewMode::deep)
    {
        if (appliedMode == ViewMode::deep && isAppliedLit == isLitWanted &&
            std::equal(projection3D, projection3D + 16, appliedProjection))
            return;
        appliedMode = ViewMode::deep;
        isAppliedLit = isLitWanted;
        std::copy(projection3D, projection3D + 16, appliedProjection);
        apply3DMode(projection3D, isLitWanted);
    }
}

void GLBackend::apply2DMode(const Int2& parLogicalSize)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // The 3D look's alpha test keeps empty texels out of the depth buffer; flat drawing has none, and a blended
    // texel of alpha 0 leaves the pixel as it was anyway. Off, an opaque flat draw is known opaque.
    setAlphaTest(false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setOrthoProjection(parLogicalSize);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GLBackend::set3DPerspective(const Int2& parLogicalSize, float* outProjection, float* outModelview)
{
    applyMode();
    appliedMode = ViewMode::unknown;
    viewMode = ViewMode::unknown;
    const float width = static_cast<float>(parLogicalSize.x());
    const float height = static_cast<float>(parLogicalSize.y());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, width / height, 0.1, 100.0);
    glGetFloatv(GL_PROJECTION_MATRIX, outProjection);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Window pixels land on a plane 36 units in front of the camera, y downwards as in 2D.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);
    glScalef(102.4f / width, -76.8f / height, 0.036f);
    glTranslatef(-width / 2, -height / 2, -1000.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, outModelview);
    setUpLight();
}

void GLBackend::apply3DMode(const float* parProjection, bool parIsLit)
{
    if (parIsLit)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Fully transparent texels must not write depth, or a sprite's empty corners would hide what lies behind.
    setAlphaTest(true);
    glAlphaFunc(GL_GREATER, 0.0f);
    // The box normals are long edge products, not unit vectors: without this a lit face is burnt white or black.
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_BACK, GL_POINT);
    glPolygonMode(GL_FRONT, GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(parProjection);
    glMatrixMode(GL_MODELVIEW);
}

void GLBackend::draw3D(const Draw3DCommand& parCommand)
{
    if (parCommand.modelview == NULL || isOutsideView(parCommand))
        return;
    applyMode();
    bool isCovering = parCommand.isLit || colorAlpha == 255;
    if (parCommand.shape == Shape3D::cylinder)
        isCovering = isCovering && opaqueTextures.count(parCommand.textureId) != 0;
    for (int i = 0; i < parCommand.nbQuads && isCovering; i++)
        isCovering = opaqueTextures.count(parCommand.quads[i].textureId) != 0;
    setBlending(!isCovering);
    // Every texel of an opaque box passes the test anyway; without it, the renderer tests depth before shading and
    // skips the faces hidden behind those drawn before.
    setAlphaTest(!isCovering);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(parCommand.modelview);
    glEnable(GL_TEXTURE_2D);
    const bool wasLit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (parCommand.isLit)
    {
        glEnable(GL_LIGHTING);
        glLightfv(GL_LIGHT0, GL_POSITION, parCommand.lightPosition);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, lightDirection);
        const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    }
    else
        glDisable(GL_LIGHTING);

    if (parCommand.shape == Shape3D::cylinder)
    {
        GLUquadric* quad = quadric();
        gluQuadricNormals(quad, parCommand.isLit ? GLU_FLAT : GLU_NONE);
        glTranslatef(static_cast<float>(parCommand.position.x()), static_cast<float>(parCommand.position.y()), 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-parCommand.rotationAngle, 0.0f, 1.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, -parCommand.height / 2.0f);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(parCommand.textureId));
        gluCylinder(quad, parCommand.radius, parCommand.radius, parCommand.height, parCommand.slices,
                    parCommand.stacks);
    }
    else
    {
        int boundTexture = -1;
        bool isOpen = false;
        for (int i = 0; i < parCommand.nbQuads; i++)
        {
            const Quad3D& quad = parCommand.quads[i];
            // Quads sharing a picture share one begin/end block: a texture cannot change inside one.
            if (quad.textureId != boundTexture)
            {
                if (isOpen)
                    glEnd();
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(quad.textureId));
                boundTexture = quad.textureId;
                glBegin(GL_QUADS);
                isOpen = true;
            }
            glNormal3fv(quad.normal);
            for (int j = 0; j < 4; j++)
            {
                const Vertex3D& vertex = quad.vertices[j];
                glTexCoord2f(vertex.u, vertex.v);
                glVertex3f(vertex.x, vertex.y, vertex.z);
            }
        }
        if (isOpen)
            glEnd();
    }
    if (wasLit)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

GLUquadric* GLBackend::quadric()
{
    // Made on first use, when the window's context exists; textured, filled, seen from inside as the tube is
    // turned to stand upright.
    static std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> instance(NULL, gluDeleteQuadric);
    if (!instance)
    {
        instance.reset(gluNewQuadric());
        gluQuadricTexture(instance.get(), GL_TRUE);
        gluQuadricDrawStyle(instance.get(), GLU_FILL);
        gluQuadricOrientation(instance.get(), GLU_INSIDE);
    }
    return instance.get();
}

void GLBackend::setUpLight()
{
    // One-off settings of the 3D look, cheap enough to repeat each frame.
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
    glHint(GL_POINT_SMOOTH_HINT, GL_DONT_CARE);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_DONT_CARE);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
    // Placed with the window-to-scene model-view current: a far light from the upper right of the screen.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, lightDirection);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    glEnable(GL_LIGHT0);
    for (int i = 1; i < 8; i++)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
}

void GLBackend::setLighting(bool parIsOn)
{
    applyMode();
    appliedMode = ViewMode::unknown;
    if (parIsOn)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

void GLBackend::setRenderingMode(bool parIsFilled)
{
    applyMode();
    appliedMode = ViewMode::unknown;
    glPolygonMode(GL_FRONT, parIsFilled ? GL_FILL : GL_LINE);
}

void GLBackend::beginFrame(const Int2& parRealSize)
{
    applyMode();
    glColor4ub(255, 255, 255, 255);
    colorAlpha = 255;
    glRasterPos2i(0, parRealSize.y());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GLBackend::finishFrame()
{
    // A software renderer draws when asked to finish, not when called: waiting here counts that drawing as the
    // frame's work, so the pause tops the frame up instead of adding to it.
    glFinish();
}

void GLBackend::presentFrame()
{
    glutSwapBuffers();
}

int GLBackend::loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha, const char*)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const GLenum format = parIsAlpha ? GL_RGBA : GL_RGB;
    // Rows are packed: an RGB row of an odd width is not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, parWidth, parHeight, 0, format, GL_UNSIGNED_BYTE, parData);
    bool isCovering = parData != NULL;
    if (parIsAlpha && isCovering)
    {
        const std::size_t nbBytes = static_cast<std::size_t>(parWidth) * static_cast<std::size_t>(parHeight) * 4;
        for (std::size_t i = 3; i < nbBytes && isCovering; i += 4)
            isCovering = parData[i] == 255;
    }
    if (isCovering)
        opaqueTextures.insert(static_cast<int>(id));
    else
        opaqueTextures.erase(static_cast<int>(id));
    return static_cast<int>(id);
}

void GLBackend::unloadTexture(int parId)
{
    opaqueTextures.erase(parId);
    const GLuint name = static_cast<GLuint>(parId);
    glDeleteTextures(1, &name);
}

void GLBackend::setColor(const Color& parColor)
{
    colorAlpha = parColor.a();
    color(parColor);
}

bool GLBackend::isOpaque(int parTextureId, unsigned char parAlpha) const
{
    return parAlpha == 255 && (parTextureId == 0 || opaqueTextures.count(parTextureId) != 0);
}

void GLBackend::setAlphaTest(bool parIsOn)
{
    if (parIsOn == isAlphaTestOn)
        return;
    isAlphaTestOn = parIsOn;
    if (parIsOn)
        glEnable(GL_ALPHA_TEST);
    else
        glDisable(GL_ALPHA_TEST);
}

void GLBackend::setBlending(bool parIsOn)
{
    if (parIsOn == isBlendOn)
        return;
    isBlendOn = parIsOn;
    if (parIsOn)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

bool GLBackend::isOutsideWindow(const DrawCommand& parCommand) const
{
    // Only the flat projection maps the corners to the window as they are.
    return viewMode == ViewMode::flat && isOutsideFlatWindow(parCommand, logicalSize);
}

bool GLBackend::isOutsideFlatWindow(const DrawCommand& parCommand, const Int2& parLogicalSize)
{
    int nbCorners = 4;
    switch (parCommand.kind)
    {
    case DrawKind::line: nbCorners = 2; break;
    case DrawKind::picture:
    case DrawKind::glyph:
    case DrawKind::rectangle:
    case DrawKind::filledRectangle:
    case DrawKind::polygon:
    case DrawKind::gradient: break;
    default: return false; // texts draw from their position, a blurred border reaches past its corners
    }
    if (parLogicalSize.x() <= 0 || parLogicalSize.y() <= 0)
        return false;
    int minX = parCommand.corners[0].x(), maxX = minX, minY = parCommand.corners[0].y(), maxY = minY;
    for (int i = 1; i < nbCorners; i++)
    {
        minX = std::min(minX, parCommand.corners[i].x());
        maxX = std::max(maxX, parCommand.corners[i].x());
        minY = std::min(minY, parCommand.corners[i].y());
        maxY = std::max(maxY, parCommand.corners[i].y());
    }
    return maxX < 0 || maxY < 0 || minX > parLogicalSize.x() || minY > parLogicalSize.y();
}

bool GLBackend::isOutsideView(const Draw3DCommand& parCommand) const
{
    if (viewMode != ViewMode::deep || parCommand.shape == Shape3D::cylinder || parCommand.nbQuads <= 0)
        return false;
    // Clip coordinates of every corner: the call is unseen when all of them lie beyond one side of the view.
    bool isBeyond[4] = {true, true, true, true}; // x > w, x < -w, y > w, y < -w
    const float* m = parCommand.modelview;
    const float* p = projection3D;
    for (int q = 0; q < parCommand.nbQuads; q++)
        for (int v = 0; v < 4; v++)
        {
            const Vertex3D& vertex = parCommand.quads[q].vertices[v];
            float eye[4];
            for (int row = 0; row < 4; row++)
                eye[row] = m[row] * vertex.x + m[4 + row] * vertex.y + m[8 + row] * vertex.z + m[12 + row];
            float clip[4];
            for (int row = 0; row < 4; row++)
                clip[row] = p[row] * eye[0] + p[4 + row] * eye[1] + p[8 + row] * eye[2] + p[12 + row] * eye[3];
            isBeyond[0] = isBeyond[0] && clip[0] > clip[3];
            isBeyond[1] = isBeyond[1] && clip[0] < -clip[3];
            isBeyond[2] = isBeyond[2] && clip[1] > clip[3];
            isBeyond[3] = isBeyond[3] && clip[1] < -clip[3];
        }
    return isBeyond[0] || isBeyond[1] || isBeyond[2] || isBeyond[3];
}

void GLBackend::clearBackground(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLBackend::clearDepthBuffer()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GLBackend::draw(const DrawCommand& parCommand)
{
    if (parCommand.kind == DrawKind::text || isOutsideWindow(parCommand))
        return; // a text's glyphs come as their own commands
    applyMode();
    const int nbCorners = parCommand.kind == DrawKind::line ? 2 : 4;
    bool isCovering = false;
    switch (parCommand.kind)
    {
    case DrawKind::picture:
    case DrawKind::glyph: isCovering = isOpaque(parCommand.textureId, colorAlpha); break;
    case DrawKind::filledRectangle:
    case DrawKind::gradient:
    case DrawKind::polygon:
        isCovering = true;
        for (int i = 0; i < nbCorners; i++)
        {
            const unsigned char alpha = parCommand.hasCornerColors ? parCommand.cornerColors[i].a() : colorAlpha;
            isCovering = isCovering && alpha == 255;
        }
        break;
    default: break; // lines and borders are smoothed or faded at their edges: always blended
    }
    setBlending(!isCovering);
    if (appliedMode == ViewMode::deep)
        setAlphaTest(true); // as the 3D look set it: a flat draw in it keeps its empty texels out of the depth
    switch (parCommand.kind)
    {
    case DrawKind::picture:
    case DrawKind::glyph: drawTexturedQuad(parCommand); break;
    case DrawKind::text: break;
    case DrawKind::bitmapText: drawBitmapText(parCommand); break;
    case DrawKind::line: drawVertices(GL_LINES, parCommand, 2); break;
    case DrawKind::rectangle: drawVertices(GL_LINE_LOOP, parCommand, 4); break;
    case DrawKind::filledRectangle:
    case DrawKind::gradient: drawVertices(GL_QUADS, parCommand, 4); break;
    case DrawKind::polygon: drawVertices(GL_POLYGON, parCommand, 4); break;
    case DrawKind::blurredBorder: drawBlurredBorder(parCommand); break;
    }
    // The colour a shape's vertices were given stays current, as in GL.
    if (parCommand.kind == DrawKind::blurredBorder)
        colorAlpha = parCommand.cornerColors[0].a();
    else if (parCommand.hasCornerColors && parCommand.kind != DrawKind::picture &&
             parCommand.kind != DrawKind::glyph && parCommand.kind != DrawKind::bitmapText)
        colorAlpha = parCommand.cornerColors[nbCorners - 1].a();
}
