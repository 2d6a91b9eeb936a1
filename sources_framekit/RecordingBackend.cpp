/*
 * Keeps draw commands as records instead of drawing them, while window, input and clearing calls
 * do nothing. The records are copies held in two lists, one for 2D and one for 3D, and stay
 * readable until beginFrame() or clearRecords() empties them. A current colour runs through the
 * frame as in GL: setColor() and corner colours change it, and a record takes the value it finds.
 */
#include "RecordingBackend.hpp"

RecordingBackend::RecordingBackend() : nbDropped(0), is3DModeOn(false), currentColor(255, 255, 255, 255), nextTextureId(1)
{
}

void RecordingBackend::openWindow(int, char**, const char*, int, int, bool) {}
void RecordingBackend::runEventLoop() {}

bool RecordingBackend::isControlHeld() { return false; }
void RecordingBackend::trackMouseMotion() {}
void RecordingBackend::setCursorVisible(bool) {}
void RecordingBackend::setFullscreen(bool) {}
void RecordingBackend::requestRedisplay() {}
void RecordingBackend::reshape(const Int2&, const Int2&) {}
void RecordingBackend::set2DMode(const Int2&)
{
    is3DModeOn = false;
}
void RecordingBackend::set3DPerspective(const Int2&, float*, float*) {}
void RecordingBackend::setLighting(bool) {}
void RecordingBackend::setRenderingMode(bool) {}

void RecordingBackend::set3DMode(const float*, bool)
{
    is3DModeOn = true;
}

void RecordingBackend::draw3D(const Draw3DCommand& parCommand)
{
    if (records.size() + records3D.size() >= maxRecords)
    {
        nbDropped++;
        return;
    }
    Draw3DRecord record;
    record.shape = parCommand.shape;
    record.isLit = parCommand.isLit;
    // The command merely points to its quads, and Scene3D passes them from its own stack, so they
    // are copied. A cylinder comes without quads and is described by the measures below.
    if (parCommand.quads != NULL && parCommand.nbQuads > 0)
        record.quads.assign(parCommand.quads, parCommand.quads + parCommand.nbQuads);
    record.textureId = parCommand.textureId;
    record.position = parCommand.position;
    record.rotationAngle = parCommand.rotationAngle;
    record.radius = parCommand.radius;
    record.height = parCommand.height;
    record.slices = parCommand.slices;
    record.stacks = parCommand.stacks;
    record.color = currentColor;
    records3D.push_back(record);
}

// Back to white, so that a record does not depend on the colour the frame before left current.
// Texture names and ids stay, since textures outlive a frame.
void RecordingBackend::beginFrame(const Int2&)
{
    clearRecords();
    currentColor = Color(255, 255, 255, 255);
}

void RecordingBackend::finishFrame() {}
void RecordingBackend::presentFrame() {}

// The pixels are ignored. Ids count up from 1 and are not given out again after unloadTexture(),
// so an old id cannot come to mean another picture.
int RecordingBackend::loadTexture(int, int, const unsigned char*, bool, const char* parName)
{
    const int id = nextTextureId++;
    if (parName != NULL)
        textureNames[id] = parName;
    return id;
}

void RecordingBackend::unloadTexture(int parId)
{
    textureNames.erase(parId);
}

void RecordingBackend::setColor(const Color& parColor)
{
    currentColor = parColor;
}

void RecordingBackend::clearBackground(float, float, float) {}
void RecordingBackend::clearDepthBuffer() {}

// The record is made before the corner colours touch currentColor. A line from red to blue is thus
// recorded with the earlier colour and leaves blue for the next command.
void RecordingBackend::draw(const DrawCommand& parCommand)
{
    if (records.size() >= maxRecords)
        nbDropped++;
    else
        records.push_back(makeRecord(parCommand));
    // GL leaves the colour of the last vertex current: a later shape without a colour of its own is drawn in it.
    if (parCommand.hasCornerColors)
        currentColor = parCommand.cornerColors[parCommand.kind == DrawKind::line ? 1 : 3];
}

DrawRecord RecordingBackend::makeRecord(const DrawCommand& parCommand) const
{
    DrawRecord record;
    record.kind = parCommand.kind;
    record.textureId = parCommand.textureId;
    record.picture = getPictureName(parCommand);
    record.frame = parCommand.frame;
    for (int i = 0; i < 4; i++)
    {
        record.corners[i] = parCommand.corners[i];
        record.texCoords[i] = parCommand.texCoords[i];
        record.cornerColors[i] = parCommand.cornerColors[i];
    }
    record.hasCornerColors = parCommand.hasCornerColors;
    record.position = parCommand.position;
    record.size = parCommand.size;
    record.angle = parCommand.angle;
    record.mirrorX = parCommand.mirrorX;
    record.mirrorY = parCommand.mirrorY;
    record.borderCoefficient = parCommand.borderCoefficient;
    if (parCommand.text != NULL)
        record.text.assign(parCommand.text, static_cast<std::size_t>(parCommand.textLength));
    record.color = currentColor;
    return record;
}

// The name in the command wins over the one given to loadTexture(). An unnamed or unloaded texture
// gives an empty string.
std::string RecordingBackend::getPictureName(const DrawCommand& parCommand) const
{
    if (parCommand.picture != NULL)
        return parCommand.picture;
    const std::map<int, std::string>::const_iterator name = textureNames.find(parCommand.textureId);
    return name != textureNames.end() ? name->second : std::string();
}

void RecordingBackend::clearRecords()
{
    records.clear();
    records3D.clear();
    nbDropped = 0;
}
