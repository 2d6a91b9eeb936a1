/*
 * Turns the game's drawing commands into Cairo painting on an image held in memory. Textures are
 * converted on loading to Cairo's premultiplied pixels and kept under a number that later commands
 * refer to. reshape makes the picture and its context and has to come before drawing, since it
 * also sets the scale from logical to real pixels. draw then sends a command to the painter for
 * its kind, and the painters share the context and the current colour, which tints textures and
 * fills shapes that bring no colours of their own. Cairo objects are released by hand, so the two
 * texture maps, the context and the picture own what they hold.
 */
#include "SoftwareBackend.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace
{
    double channel(unsigned char parValue)
    {
        return parValue / 255.0;
    }

    // Packs red, green and blue into one number as the key of a tinted copy: (255, 128, 0) gives
    // 0xFF8000. Alpha is left out because it is applied while painting, so an opaque and a half
    // transparent use of the same tint share one copy.
    unsigned int packColor(const Color& parColor)
    {
        return (static_cast<unsigned int>(parColor.r()) << 16) | (static_cast<unsigned int>(parColor.g()) << 8) |
               parColor.b();
    }

    // The quad's path in drawing (logical) coordinates.
    void quadPath(cairo_t* parContext, const Int2* parCorners, int parNbCorners)
    {
        // Drops whatever path an earlier painter left, since cairo_save and cairo_restore do not
        // cover the path.
        cairo_new_path(parContext);
        cairo_move_to(parContext, parCorners[0].x(), parCorners[0].y());
        for (int i = 1; i < parNbCorners; i++)
            cairo_line_to(parContext, parCorners[i].x(), parCorners[i].y());
        cairo_close_path(parContext);
    }

    // Every edge horizontal or vertical: painted without antialiasing, so tiles laid side by side meet without a
    // seam, as they do in GL.
    bool isUpright(const Int2* parCorners)
    {
        // The modulo brings in the closing edge from corner 3 back to corner 0. An edge is slanted
        // only when both coordinates change along it, so quads turned by 90 degrees or mirrored
        // still count as upright. Reads four corners whatever the caller draws.
        for (int i = 0; i < 4; i++)
        {
            const Int2& a = parCorners[i];
            const Int2& b = parCorners[(i + 1) % 4];
            if (a.x() != b.x() && a.y() != b.y())
                return false;
        }
        return true;
    }

    // The affine map taking the picture points a, b, c (texels) to the drawing points pa, pb, pc; false when either
    // triangle is flat.
    bool solveAffine(const double* parTexture, const double* parDrawing, cairo_matrix_t& outMatrix)
    {
        // Works on the two edge vectors leaving the first point; the first point itself then gives
        // the offset. Example: texels (0,0), (10,0), (10,5) drawn at (100,50), (120,50), (120,60)
        // give det 50, a scale of 2 both ways and the offset (100,50). After the inversion,
        // drawing point (120,60) leads back to texel (10,5).
        const double tux = parTexture[2] - parTexture[0], tuy = parTexture[3] - parTexture[1];
        const double tvx = parTexture[4] - parTexture[0], tvy = parTexture[5] - parTexture[1];
        const double det = tux * tvy - tvx * tuy;
        // Flat texel triangles stop here, before the divisions by det; flat drawing triangles are
        // caught by the inversion at the end.
        if (det == 0.0)
            return false;
        const double pux = parDrawing[2] - parDrawing[0], puy = parDrawing[3] - parDrawing[1];
        const double pvx = parDrawing[4] - parDrawing[0], pvy = parDrawing[5] - parDrawing[1];
        // [pu pv] = A [tu tv]  =>  A = [pu pv] [tu tv]^-1
        const double i00 = tvy / det, i01 = -tvx / det, i10 = -tuy / det, i11 = tux / det;
        const double a00 = pux * i00 + pvx * i10, a01 = pux * i01 + pvx * i11;
        const double a10 = puy * i00 + pvy * i10, a11 = puy * i01 + pvy * i11;
        const double x0 = parDrawing[0] - (a00 * parTexture[0] + a01 * parTexture[1]);
        const double y0 = parDrawing[1] - (a10 * parTexture[0] + a11 * parTexture[1]);
        // Cairo takes the matrix column by column (xx, yx, xy, yy), hence a10 before a01.
        cairo_matrix_init(&outMatrix, a00, a10, a01, a11, x0, y0);
        // The pattern needs the other way round: drawing to texels.
        return cairo_matrix_invert(&outMatrix) == CAIRO_STATUS_SUCCESS;
    }
}

// Picture and context stay null until the first reshape, which openWindow calls. draw and getPixel
// check for that, but set2DMode and clearBackground use the context directly and need a reshape
// before them.
SoftwareBackend::SoftwareBackend()
    : picture(NULL), context(NULL), realSize(0, 0), logicalSize(0, 0), currentColor(255, 255, 255, 255),
      nextTextureId(1)
{
}

SoftwareBackend::~SoftwareBackend()
{
    // No surface is destroyed twice: for a white tint getTintedTexture returns the original
    // without storing it here, so this map holds only separate copies.
    for (auto& tinted : tintedTextures)
        cairo_surface_destroy(tinted.second);
    for (auto& texture : textures)
        cairo_surface_destroy(texture.second);
    if (context != NULL)
        cairo_destroy(context);
    if (picture != NULL)
        cairo_surface_destroy(picture);
}

void SoftwareBackend::openWindow(int, char**, const char*, int width, int height, bool)
{
    // Real and logical size start equal, so one drawing unit is one pixel until reshape or
    // set2DMode says otherwise.
    reshape(Int2(width, height), Int2(width, height));
}

void SoftwareBackend::reshape(const Int2& parRealSize, const Int2& parLogicalSize)
{
    // With an unchanged real size the picture and what is painted on it are kept, and only the
    // scale is set again.
    if (picture == NULL || parRealSize.x() != realSize.x() || parRealSize.y() != realSize.y())
    {
        if (context != NULL)
            cairo_destroy(context);
        if (picture != NULL)
            cairo_surface_destroy(picture);
        realSize = parRealSize;
        // Sizes of zero or less are raised to one pixel for the surface alone; realSize keeps the
        // value asked for.
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, realSize.x() > 0 ? realSize.x() : 1,
                                             realSize.y() > 0 ? realSize.y() : 1);
        context = cairo_create(picture);
    }
    // Comes last because the scale is computed from realSize, and because a new context starts
    // without any scale.
    set2DMode(parLogicalSize);
}

void SoftwareBackend::set2DMode(const Int2& parLogicalSize)
{
    logicalSize = parLogicalSize;
    // cairo_scale multiplies the matrix already there, so without this reset repeated calls would
    // pile up. Example: a real size of 400x300 with a logical size of 800x600 gives a scale of
    // 0.5.
    cairo_identity_matrix(context);
    if (logicalSize.x() > 0 && logicalSize.y() > 0)
        cairo_scale(context, static_cast<double>(realSize.x()) / logicalSize.x(),
                    static_cast<double>(realSize.y()) / logicalSize.y());
}

void SoftwareBackend::beginFrame(const Int2&)
{
    currentColor = Color(255, 255, 255, 255);
}

void SoftwareBackend::finishFrame()
{
    // Completes pending drawing, so that code reading the pixels through getPicture sees the whole
    // frame.
    cairo_surface_flush(picture);
}

int SoftwareBackend::loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha,
                                 const char*)
{
    // The number is used up even when loading fails. No texture is then stored under it, and
    // drawing with it or unloading it does nothing.
    const int id = nextTextureId++;
    if (parWidth <= 0 || parHeight <= 0 || parData == NULL)
        return id; // an empty picture paints nothing
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, parWidth, parHeight);
    if (cairo_surface_status(texture) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(texture);
        return id;
    }
    cairo_surface_flush(texture);
    unsigned char* pixels = cairo_image_surface_get_data(texture);
    const int stride = cairo_image_surface_get_stride(texture);
    const int bytesPerPixel = parIsAlpha ? 4 : 3;
    for (int y = 0; y < parHeight; y++)
    {
        // Cairo may pad its rows, so the target advances by stride, while the source rows are
        // expected to follow each other without padding.
        uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        const unsigned char* source = parData + static_cast<std::size_t>(y) * parWidth * bytesPerPixel;
        for (int x = 0; x < parWidth; x++, source += bytesPerPixel)
        {
            // Pictures without alpha are read three bytes at a time and become opaque. The + 127
            // rounds the division: a value of 200 with alpha 128 is stored as 25727 / 255 = 100,
            // and with alpha 255 a value stays as it is.
            const uint32_t a = parIsAlpha ? source[3] : 255;
            // Cairo keeps colours multiplied by their alpha.
            const uint32_t r = (source[0] * a + 127) / 255, g = (source[1] * a + 127) / 255,
                           b = (source[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells Cairo that the pixels were changed behind its back; direct writes are bracketed by a
    // flush before and this call after.
    cairo_surface_mark_dirty(texture);
    textures[id] = texture;
    return id;
}

void SoftwareBackend::unloadTexture(int parId)
{
    auto found = textures.find(parId);
    if (found == textures.end())
        return;
    cairo_surface_destroy(found->second);
    textures.erase(found);
    // The tinted copies go with their original, since nothing could reach them afterwards:
    // getTintedTexture looks up the original first, and numbers are not given out again. erase
    // returns the next element because the erased iterator is no longer valid.
    for (auto tinted = tintedTextures.begin(); tinted != tintedTextures.end();)
    {
        if (tinted->first.first == parId)
        {
            cairo_surface_destroy(tinted->second);
            tinted = tintedTextures.erase(tinted);
        }
        else
            ++tinted;
    }
}

void SoftwareBackend::clearBackground(float r, float g, float b)
{
    cairo_save(context);
    // SOURCE replaces the pixels instead of blending over them; save and restore keep this
    // operator from reaching later drawing. The picture filter has no effect here.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, r, g, b, 1.0);
    cairo_paint(context);
    cairo_restore(context);
}

Color SoftwareBackend::getPixel(int parX, int parY) const
{
    if (picture == NULL || parX < 0 || parY < 0 || parX >= realSize.x() || parY >= realSize.y())
        return Color(0, 0, 0, 0);
    cairo_surface_flush(picture);
    const unsigned char* pixels = cairo_image_surface_get_data(picture);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(
        pixels + static_cast<std::size_t>(parY) * cairo_image_surface_get_stride(picture))[parX];
    const unsigned int a = pixel >> 24;
    // Fully transparent pixels hold no colour to recover, and the division below needs a nonzero
    // alpha.
    if (a == 0)
        return Color(0, 0, 0, 0);
    // Undoes the premultiplication, rounded to nearest. Precision lost in storing does not come
    // back: 200 at alpha 128 was stored as 100 and returns as 25564 / 128 = 199.
    const auto straight = [a](uint32_t parValue) {
        return static_cast<unsigned char>(((parValue & 0xFF) * 255 + a / 2) / a);
    };
    return Color(straight(pixel >> 16), straight(pixel >> 8), straight(pixel), static_cast<unsigned char>(a));
}

void SoftwareBackend::setSourceColor(const Color& parColor)
{
    cairo_set_source_rgba(context, channel(parColor.r()), channel(parColor.g()), channel(parColor.b()),
                          channel(parColor.a()));
}

void SoftwareBackend::draw(const DrawCommand& parCommand)
{
    if (context == NULL)
        return;
    // With a filter set, only pictures and glyphs whose name starts with it are shown; lines,
    // rectangles, gradients and borders are all hidden.
    const bool isShown = pictureFilter.empty() ||
                         ((parCommand.kind == DrawKind::picture || parCommand.kind == DrawKind::glyph) &&
                          parCommand.picture != NULL &&
                          std::strncmp(parCommand.picture, pictureFilter.c_str(), pictureFilter.size()) == 0);
    // A hidden command is treated as text, which paints nothing, instead of returning early. The
    // colour update after the switch therefore still runs, and what is drawn later has the same
    // colour with or without the filter.
    switch (isShown ? parCommand.kind : DrawKind::text)
    {
    case DrawKind::picture:
    case DrawKind::glyph: paintTexturedQuad(parCommand); break;
    case DrawKind::text: break;       // its glyphs come as their own commands
    case DrawKind::bitmapText: break; // the window system's fonts exist only with a window
    case DrawKind::line: paintShape(parCommand, 2, false); break;
    case DrawKind::rectangle: paintShape(parCommand, 4, false); break;
    case DrawKind::filledRectangle:
    case DrawKind::polygon: paintShape(parCommand, 4, true); break;
    case DrawKind::gradient: paintGradient(parCommand); break;
    case DrawKind::blurredBorder: paintBlurredBorder(parCommand); break;
    }
    // GL leaves the colour of the last vertex current: a later shape without a colour of its own is drawn in it.
    if (parCommand.hasCornerColors)
        currentColor = parCommand.cornerColors[parCommand.kind == DrawKind::line ? 1 : 3];
}

// Returns null for an unknown number. The surface stays owned by the maps, so callers must not
// destroy it.
cairo_surface_t* SoftwareBackend::getTintedTexture(int parId)
{
    auto found = textures.find(parId);
    if (found == textures.end())
        return NULL;
    // Alpha is not looked at: white at half opacity also uses the original, and paintTexturedQuad
    // applies the opacity.
    if (currentColor.r() == 255 && currentColor.g() == 255 && currentColor.b() == 255)
        return found->second;
    const std::pair<int, unsigned int> key(parId, packColor(currentColor));
    auto tinted = tintedTextures.find(key);
    if (tinted != tintedTextures.end())
        return tinted->second;
    // GL multiplies each texel by the current colour; alpha is left to the painting.
    cairo_surface_t* source = found->second;
    const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(copy);
    const unsigned char* from = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int fromStride = cairo_image_surface_get_stride(source), toStride = cairo_image_surface_get_stride(copy);
    // Multiplying the premultiplied values directly is valid, because a tint of at most 255 can
    // only lower them, so they never exceed their alpha. Example: a stored 100 under a tint of 128
    // becomes 12927 / 255 = 50.
    const uint32_t tr = currentColor.r(), tg = currentColor.g(), tb = currentColor.b();
    for (int y = 0; y < height; y++)
    {
        const uint32_t* fromRow = reinterpret_cast<const uint32_t*>(from + static_cast<std::size_t>(y) * fromStride);
        uint32_t* toRow = reinterpret_cast<uint32_t*>(to + static_cast<std::size_t>(y) * toStride);
        for (int x = 0; x < width; x++)
        {
            const uint32_t p = fromRow[x];
            const uint32_t r = (((p >> 16) & 0xFF) * tr + 127) / 255, g = (((p >> 8) & 0xFF) * tg + 127) / 255,
                           b = ((p & 0xFF) * tb + 127) / 255;
            toRow[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(copy);
    tintedTextures[key] = copy;
    return copy;
}

void SoftwareBackend::paintTexturedQuad(const DrawCommand& parCommand)
{
    cairo_surface_t* texture = getTintedTexture(parCommand.textureId);
    if (texture == NULL || currentColor.a() == 0)
        return;
    const double width = cairo_image_surface_get_width(texture), height = cairo_image_surface_get_height(texture);
    double texels[8], points[8];
    for (int i = 0; i < 4; i++)
    {
        // Texture coordinates are fractions of the picture, turned into texels here because Cairo
        // patterns are measured in pixels of their surface.
        texels[2 * i] = parCommand.texCoords[i].x() * width;
        texels[2 * i + 1] = parCommand.texCoords[i].y() * height;
        points[2 * i] = parCommand.corners[i].x();
        points[2 * i + 1] = parCommand.corners[i].y();
    }
    // A parallelogram with a parallelogram of the picture (every sprite, turned or mirrored) is one affine map;
    // anything else (sheared corners) is painted as GL does, two triangles from corner 0.
    bool isOneMap = true;
    // Compares the edge from corner 1 to 0 with the edge from corner 2 to 3, in x and then in y.
    // For (0,0), (10,0), (10,5), (0,5) both are -10 in x, so one map is enough; with corner 2 at
    // (12,5) it is -10 against -12, and the quad is split.
    for (int k = 0; k < 2; k++)
        if (points[0 + k] - points[2 + k] != points[6 + k] - points[4 + k] ||
            texels[0 + k] - texels[2 + k] != texels[6 + k] - texels[4 + k])
            isOneMap = false;
    static const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    const int nbParts = isOneMap ? 1 : 2;
    cairo_save(context);
    cairo_set_antialias(context, isUpright(parCommand.corners) ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    for (int part = 0; part < nbParts; part++)
    {
        double t[6], p[6];
        for (int k = 0; k < 3; k++)
        {
            // A single map is solved from corners 0, 1 and 2 alone; in a parallelogram corner 3
            // then falls into place by itself.
            const int corner = triangles[part][k];
            t[2 * k] = texels[2 * corner];
            t[2 * k + 1] = texels[2 * corner + 1];
            p[2 * k] = points[2 * corner];
            p[2 * k + 1] = points[2 * corner + 1];
        }
        cairo_matrix_t matrix;
        // A flat triangle covers no area or has no usable map, so it is skipped and the other one
        // is still painted.
        if (!solveAffine(t, p, matrix))
            continue;
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD); // GL_CLAMP
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        if (isOneMap)
            quadPath(context, parCommand.corners, 4);
        else
        {
            const Int2 corners[3] = {parCommand.corners[triangles[part][0]], parCommand.corners[triangles[part][1]],
                                     parCommand.corners[triangles[part][2]]};
            quadPath(context, corners, 3);
        }
        cairo_clip(context);
        cairo_set_source(context, pattern);
        cairo_paint_with_alpha(context, channel(currentColor.a()));
        // Clips only ever shrink by intersection, so without this reset the second triangle would
        // be limited to its overlap with the first.
        cairo_reset_clip(context);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(context);
}

void SoftwareBackend::paintShape(const DrawCommand& parCommand, int parNbCorners, bool parIsFilled)
{
    cairo_save(context);
    quadPath(context, parCommand.corners, parNbCorners);
    if (parIsFilled)
    {
        cairo_set_antialias(context, isUpright(parCommand.corners) ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        if (parCommand.hasCornerColors)
        {
            // paintGradient does its own save and builds its own path, so the state saved above is
            // given back before handing over.
            cairo_restore(context);
            paintGradient(parCommand);
            return;
        }
        setSourceColor(currentColor);
        cairo_fill(context);
        cairo_restore(context);
        return;
    }
    if (parNbCorners == 2)
    {
        // quadPath closes its path, which for two corners would run there and back; a line needs
        // an open one.
        cairo_new_path(context);
        cairo_move_to(context, parCommand.corners[0].x(), parCommand.corners[0].y());
        cairo_line_to(context, parCommand.corners[1].x(), parCommand.corners[1].y());
    }
    if (parCommand.hasCornerColors)
    {
        // The colour runs from corner 0 at stop 0 to corner 1 at stop 1.
        cairo_pattern_t* pattern =
            cairo_pattern_create_linear(parCommand.corners[0].x(), parCommand.corners[0].y(),
                                        parCommand.corners[1].x(), parCommand.corners[1].y());
        for (int i = 0; i < 2; i++)
        {
            const Color& c = parCommand.cornerColors[i];
            cairo_pattern_add_color_stop_rgba(pattern, i, channel(c.r()), channel(c.g()), channel(c.b()),
                                              channel(c.a()));
        }
        cairo_set_source(context, pattern);
        // The context keeps its own reference to the source, so the pattern can be released before
        // the stroke.
        cairo_pattern_destroy(pattern);
    }
    else
        setSourceColor(currentColor);
    // GL lines are one real pixel wide whatever the logical scale.
    double lineWidth = 1.0, unused = 0.0;
    // Converts one picture pixel into drawing units along x: at a scale of 0.5 the width becomes
    // 2, which shrinks back to one pixel when painted.
    cairo_device_to_user_distance(context, &lineWidth, &unused);
    cairo_set_line_width(context, lineWidth > 0.0 ? lineWidth : 1.0);
    cairo_stroke(context);
    cairo_restore(context);
}

void SoftwareBackend::paintGradient(const DrawCommand& parCommand)
{
    // Each corner its own colour, blended across the quad as GL shades it.
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    // The patch has three drawn sides, and ending it adds the fourth. Corner colours are numbered
    // in the order the points were given, so index i fits both. Without corner colours all four
    // take the current colour and the quad comes out flat.
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, parCommand.corners[0].x(), parCommand.corners[0].y());
    for (int i = 1; i < 4; i++)
        cairo_mesh_pattern_line_to(mesh, parCommand.corners[i].x(), parCommand.corners[i].y());
    for (int i = 0; i < 4; i++)
    {
        const Color& c = parCommand.hasCornerColors ? parCommand.cornerColors[i] : currentColor;
        cairo_mesh_pattern_set_corner_color_rgba(mesh, static_cast<unsigned int>(i), channel(c.r()), channel(c.g()),
                                                 channel(c.b()), channel(c.a()));
    }
    cairo_mesh_pattern_end_patch(mesh);
    cairo_save(context);
    cairo_set_antialias(context, isUpright(parCommand.corners) ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    // The mesh is only the source; this path decides which pixels are touched and lets the
    // antialiasing choice apply to the edges.
    quadPath(context, parCommand.corners, 4);
    cairo_set_source(context, mesh);
    cairo_fill(context);
    cairo_restore(context);
    cairo_pattern_destroy(mesh);
}

void SoftwareBackend::paintBlurredBorder(const DrawCommand& parCommand)
{
    const Int2* box = parCommand.corners;
    const Color& c = parCommand.cornerColors[0];
    double centreX = 0.0, centreY = 0.0;
    // The centre is the average of the four corners, and each corner is then pushed away from it
    // by borderCoefficient. For a box of 100x40 at the origin and a coefficient of 0.1, the centre
    // is (50,20) and corner (0,0) moves to (-5,-2), so the border is wider along the longer side.
    for (int i = 0; i < 4; i++)
    {
        centreX += box[i].x() / 4.0;
        centreY += box[i].y() / 4.0;
    }
    double outer[4][2];
    for (int i = 0; i < 4; i++)
    {
        outer[i][0] = box[i].x() + (box[i].x() - centreX) * parCommand.borderCoefficient;
        outer[i][1] = box[i].y() + (box[i].y() - centreY) * parCommand.borderCoefficient;
    }
    // One patch per edge, from the colour on the box to transparent on the outer edge, then the box itself.
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    for (int i = 0; i < 4; i++)
    {
        const int j = (i + 1) % 4;
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, box[i].x(), box[i].y());
        cairo_mesh_pattern_line_to(mesh, box[j].x(), box[j].y());
        cairo_mesh_pattern_line_to(mesh, outer[j][0], outer[j][1]);
        cairo_mesh_pattern_line_to(mesh, outer[i][0], outer[i][1]);
        // Corners 0 and 1 of the patch lie on the box and keep the alpha; 2 and 3 lie on the outer
        // edge with alpha 0. The red, green and blue are the same at all four, so only the opacity
        // fades.
        for (unsigned int k = 0; k < 4; k++)
            cairo_mesh_pattern_set_corner_color_rgba(mesh, k, channel(c.r()), channel(c.g()), channel(c.b()),
                                                     k < 2 ? channel(c.a()) : 0.0);
        cairo_mesh_pattern_end_patch(mesh);
    }
    cairo_save(context);
    cairo_set_source(context, mesh);
    // A mesh is transparent outside its patches, so painting the whole surface changes only the
    // border. The patches leave the inside of the box free, and the fill below covers it.
    cairo_paint(context);
    quadPath(context, box, 4);
    setSourceColor(c);
    cairo_fill(context);
    cairo_restore(context);
    cairo_pattern_destroy(mesh);
}
