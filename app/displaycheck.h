#pragma once

// Before the application object exists: can Qt's platform reach a display? Started from a
// console with no graphical session, Qt would abort with a long hint about reinstalling; the
// program says what is missing instead.

#include <functional>
#include <string>

// How an environment variable is read: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The one-line message when the platform that Qt will load needs a display and none is set,
// else an empty string. The platforms named by Qt's "-platform" option (`platformOption`, or
// nullptr) or else by QT_QPA_PLATFORM (a ";"-separated list, each name perhaps followed by ":"
// and options) need a display when they are xcb or Wayland ones; none named means the default,
// xcb. Any other platform (offscreen, vnc, linuxfb, eglfs,
// minimal...) draws without a display. A set, non-empty DISPLAY or WAYLAND_DISPLAY is a display,
// and so is X11's "-display NAME" option (`displayOption`, or nullptr), which xcb reads itself.
//   QT_QPA_PLATFORM unset, no DISPLAY, no WAYLAND_DISPLAY -> the message
//   QT_QPA_PLATFORM unset, DISPLAY=":0"                   -> ""
//   QT_QPA_PLATFORM="offscreen", nothing else set         -> ""
//   nothing set, displayOption ":1"                       -> ""
std::string MissingDisplayMessage(const EnvironmentLookup& lookup, const char* platformOption = nullptr,
                                  const char* displayOption = nullptr);

// The value of "-platform NAME" or "--platform NAME" on the command line, or nullptr.
const char* PlatformOption(int argc, char* argv[]);
// The value of "-display NAME" or "--display NAME" on the command line, or nullptr.
const char* DisplayOption(int argc, char* argv[]);

// MissingDisplayMessage over the process environment and command line; on systems without
// X11 or Wayland (Windows, macOS) always empty.
std::string MissingDisplayMessage(int argc, char* argv[]);
