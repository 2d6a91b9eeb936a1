// The three services nearly every game source uses, created at start-up and freed at exit by main.
#ifndef GAME_APP_EVERYWHERE_HPP
#define GAME_APP_EVERYWHERE_HPP

class DeviceManager;
class XML;
class SoundManager;

extern DeviceManager* deviceManager;
extern XML* settings;
extern SoundManager* soundManager;

#endif
