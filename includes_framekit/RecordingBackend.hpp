// The drawing backend without a window (tests, replays, tools): textures are plain numbers, and every drawing call
// of the frame is kept as a DrawRecord so tests can say what was drawn where. GLManager holds the one instance.
#ifndef INCLUDES_FRAMEKIT_RECORDINGBACKEND_HPP
#define INCLUDES_FRAMEKIT_RECORDINGBACKEND_HPP

#include "DrawBackend.hpp"

#include <map>
#include <string>
#include <vector>

class RecordingBackend : public DrawBackend
{
public:
    RecordingBackend();

    void openWindow(int argc, char** argv, const char* title, int width, int height, bool isFullScreen) override;
    void runEventLoop() override;
    bool isControlHeld() override;
    void trackMouseMotion() override;
    void setCursorVisible(bool parIsVisible) override;
    void setFullscreen(bool parIsFullscreen) override;
    void requestRedisplay() override;

    void reshape(const Int2& parRealSize, const Int2& parLogicalSize) override;
    void set2DMode(const Int2& parLogicalSize) override;
    void set3DPerspective(const Int2& parLogicalSize, float* outProjection, float* outModelview) override;
    void setLighting(bool parIsOn) override;
    void setRenderingMode(bool parIsFilled) override;
    void set3DMode(const float* parProjection, bool parIsLit) override;
    void draw3D(const Draw3DCommand& parCommand) override;

    // A new frame forgets the previous one's records and starts in opaque white, as the GL frame does.
    void beginFrame(const Int2& parRealSize) override;
    void finishFrame() override;
    void presentFrame() override;

    int loadTexture(int parWidth, int parHeight, const unsigned char* parData, bool parIsAlpha,
                    const char* parName) override;
    void unloadTexture(int parId) override;

    void setColor(const Color& parColor) override;
    void clearBackground(float r, float g, float b) override;
    void clearDepthBuffer() override;
    // Records the call; a picture drawn by texture alone gets the name its texture was loaded under.
    void draw(const DrawCommand& parCommand) override;

    const std::vector<DrawRecord>& getRecords() const { return records; }
    // The 3D calls of the frame, kept apart from the flat ones, with the same limit.
    const std::vector<Draw3DRecord>& getRecords3D() const { return records3D; }
    bool getIs3DModeOn() const { return is3DModeOn; }
    void clearRecords();
    // Calls dropped since the last clear because the list was full.
    std::size_t getNbDroppedRecords() const { return nbDropped; }
    const Color& getCurrentColor() const { return currentColor; }

    // A run that never starts a frame (a test drawing frame after frame by hand) must not grow without bound.
    static constexpr std::size_t maxRecords = 65536;

private:
    DrawRecord makeRecord(const DrawCommand& parCommand) const;
    // The name the command gives, else the one its texture was loaded under, else empty.
    std::string getPictureName(const DrawCommand& parCommand) const;

    std::vector<DrawRecord> records;
    std::vector<Draw3DRecord> records3D;
    std::size_t nbDropped;
    bool is3DModeOn; // between set3DMode and set2DMode
    Color currentColor;
    int nextTextureId; // names handed out, from 1 (0 means no texture)
    std::map<int, std::string> textureNames; // picture file name of each live texture that has one
};

#endif
