/*
 * Judges from strings alone whether a missing display must stop the program at its start. The
 * argc/argv form takes the two options from the command line and hands them, with a getenv lookup,
 * to the form that decides: first the platform list, then the three places that can name a
 * display. An empty result means carry on.
 */
#include "app/displaycheck.h"

#include <QtGlobal>

#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// One entry of QT_QPA_PLATFORM, its options cut off.
bool NeedsDisplay(std::string_view platform)
{
    // Without a ':' find returns npos and substr keeps the whole name.
    platform = platform.substr(0, platform.find(':'));
    return platform == "xcb" || platform.starts_with("wayland");
}

bool PlatformNeedsDisplay(const char* platforms)
{
    if (!IsSet(platforms))
        return true;
    // Qt tries the listed platforms in turn: one that draws without a display is enough.
    std::string_view rest = platforms;
    for (;;) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        // An empty entry settles nothing: "xcb;;offscreen" still gives false at its last entry,
        // while ";" runs out and gives true.
        if (!entry.empty() && !NeedsDisplay(entry))
            return false;
        if (end == std::string_view::npos)
            return true;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace

std::string MissingDisplayMessage(const EnvironmentLookup& lookup, const char* platformOption,
                                  const char* displayOption)
{
    // The option replaces the variable even when it is empty, and then counts as none named.
    if (!PlatformNeedsDisplay(platformOption != nullptr ? platformOption : lookup("QT_QPA_PLATFORM")))
        return {};
    if (IsSet(displayOption) || IsSet(lookup("DISPLAY")) || IsSet(lookup("WAYLAND_DISPLAY")))
        return {};
    return "trivix: this program needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set";
}

namespace {

// The word after "-NAME" or "--NAME" on the command line, or nullptr.
const char* OptionValue(int argc, char* argv[], std::string_view name)
{
    // The bound skips a name that is the last word, which has no value to return.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view option = argv[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option.starts_with('-') && option.substr(1) == name)
            return argv[i + 1];
    }
    return nullptr;
}

}  // namespace

const char* PlatformOption(int argc, char* argv[]) { return OptionValue(argc, argv, "platform"); }

const char* DisplayOption(int argc, char* argv[]) { return OptionValue(argc, argv, "display"); }

std::string MissingDisplayMessage(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return MissingDisplayMessage([](const char* name) -> const char* { return std::getenv(name); },
                                 PlatformOption(argc, argv), DisplayOption(argc, argv));
#else
    (void)argc;
    (void)argv;
    return {};
#endif
}
