// Shared set-up of the world tests: plain pictures in memory under every name the world and its elements load,
// the recording graphics backend with a device manager, and a manual clock, so levels run headless and exactly.
#ifndef TESTS_SUPPORT_WORLD_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_WORLD_TEST_SUPPORT_HPP

#include "app/FrameStep.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WorldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The scratch folder that is the working directory during each test (levels/ lives there). The pictures are
    // no longer files in it: they come from memory (ImageLoader::registerMemoryPicture) during each test.
    static const std::string& getPictureFolder();

    static const long long startMicroseconds = 1000000000000LL; // an arbitrary day, whole seconds
    std::string previousDirectory;
};

// Helpers of the world tests, in their own namespace: other test files have helpers of the same names.
namespace worldtest
{
// One frame of the game as the frame loop runs it: the manual clock moves by the manual frame period, then the
// game's frame step (FrameStep::run) with the input the test has handed over through GLManager, then the end of
// the frame's input. Returns how the level fared.
FrameReport playFrame();

// Writes parBytes to parFileName in the current directory.
void writeBytes(const std::string& parFileName, const std::vector<unsigned char>& parBytes);
std::vector<unsigned char> readBytes(const std::string& parFileName);

// Little-endian encoders for building level files by hand.
void appendUInt32(std::vector<unsigned char>& parBytes, unsigned int parValue);
void appendInt32(std::vector<unsigned char>& parBytes, int parValue);
void appendInt64(std::vector<unsigned char>& parBytes, long long parValue);
void appendFloat(std::vector<unsigned char>& parBytes, float parValue);
}

#endif
