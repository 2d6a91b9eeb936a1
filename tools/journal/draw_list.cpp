// Where a frame's pixels go: replays a shipped journal headless up to a frame, then prints what that frame drew on
// the recording backend, one line a call (kind, picture, colour's alpha, on-screen area) and the total of the
// pixels covered by kind and picture. Overdraw is the cost of a frame on a software renderer, so this is the map
// for cutting it, and two listings before and after a change show that the same things are drawn in the same place.
// Usage: kelva_draw_list GAME_FOLDER JOURNAL [FRAME] [--calls]
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "GLManager.hpp"
#include "HeadlessGame.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace
{
    const char* kindName(DrawKind parKind)
    {
        switch (parKind)
        {
        case DrawKind::picture: return "picture";
        case DrawKind::glyph: return "glyph";
        case DrawKind::text: return "text";
        case DrawKind::bitmapText: return "bitmapText";
        case DrawKind::line: return "line";
        case DrawKind::rectangle: return "rectangle";
        case DrawKind::filledRectangle: return "filledRectangle";
        case DrawKind::polygon: return "polygon";
        case DrawKind::blurredBorder: return "blurredBorder";
        case DrawKind::gradient: return "gradient";
        }
        return "?";
    }

    // The bounding box of the call's corners, cut to the window: what the rasteriser walks over.
    long long coveredPixels(const DrawRecord& parRecord, int parWidth, int parHeight)
    {
        if (parRecord.kind == DrawKind::text || parRecord.kind == DrawKind::bitmapText ||
            parRecord.kind == DrawKind::line || parRecord.kind == DrawKind::rectangle)
            return 0;
        int minX = parRecord.corners[0].x(), maxX = minX, minY = parRecord.corners[0].y(), maxY = minY;
        for (int i = 1; i < 4; i++)
        {
            minX = std::min(minX, parRecord.corners[i].x());
            maxX = std::max(maxX, parRecord.corners[i].x());
            minY = std::min(minY, parRecord.corners[i].y());
            maxY = std::max(maxY, parRecord.corners[i].y());
        }
        minX = std::max(minX, 0);
        minY = std::max(minY, 0);
        maxX = std::min(maxX, parWidth);
        maxY = std::min(maxY, parHeight);
        if (maxX <= minX || maxY <= minY)
            return 0;
        return static_cast<long long>(maxX - minX) * (maxY - minY);
    }
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: " << argv[0] << " GAME_FOLDER JOURNAL [FRAME] [--calls]" << std::endl;
        return 2;
    }
    std::string journalName = argv[2];
    if (journalName[0] != '/')
    {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)) != NULL)
            journalName = std::string(folder) + "/" + journalName;
    }
    const long wantedFrame = argc > 3 && argv[3][0] != '-' ? std::atol(argv[3]) : 200;
    bool isListingCalls = false;
    for (int i = 3; i < argc; i++)
        isListingCalls = isListingCalls || std::strcmp(argv[i], "--calls") == 0;
    if (chdir(argv[1]) != 0)
    {
        std::cerr << "cannot enter " << argv[1] << std::endl;
        return 2;
    }
    headlessgame::start(argv[0]);
    InputJournal journal;
    std::string error;
    if (!InputJournal::readFromFile(journalName, journal, error) || !Replay::checkLevel(journal, journalName, error))
    {
        std::cerr << error << std::endl;
        return 1;
    }
    Replay run(journal);
    if (!run.start())
        return 1;
    long frame = 0;
    bool isGoingOn = true;
    while (isGoingOn && frame < wantedFrame)
    {
        GLManager::clearRecordedFrame();
        isGoingOn = run.playFrame();
        frame++;
    }
    const int width = 1024, height = 768;
    std::map<std::string, std::pair<int, long long>> byName; // calls and pixels
    long long total = 0;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
    {
        const long long pixels = coveredPixels(record, width, height);
        const std::string name = std::string(kindName(record.kind)) + " " + record.picture;
        byName[name].first++;
        byName[name].second += pixels;
        total += pixels;
        if (isListingCalls)
            std::printf("%-16s %-28s a=%3d at (%d,%d) size %dx%d angle %.1f px %lld\n", kindName(record.kind),
                        record.picture.c_str(), record.color.a(), record.position.x(), record.position.y(),
                        record.size.x(), record.size.y(), record.angle, pixels);
    }
    std::printf("frame %ld: %zu calls, %lld pixels covered (%.2f screens)\n", frame,
                GLManager::getRecordedFrame().size(), total, static_cast<double>(total) / (width * height));
    std::vector<std::pair<long long, std::string>> sorted;
    for (const auto& entry : byName)
        sorted.push_back(std::make_pair(entry.second.second, entry.first + " x" + std::to_string(entry.second.first)));
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& entry : sorted)
        std::printf("%10lld  %s\n", entry.first, entry.second.c_str());
    freeAll();
    return 0;
}
