/*
 * Defines the shared service pointers, null until start-up assigns them.
 */
#include "app/everywhere.hpp"

#include <cstddef>

DeviceManager* deviceManager = NULL;
XML* settings = NULL;
SoundManager* soundManager = NULL;
