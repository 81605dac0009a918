// The one fatal-error path of the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/shell.h"
#include "framework/window.h"
#include "platform/sys.h"

// AdviceFor and FormatFatalMessage match these messages by pointer, not by text. Callers must pass
// these constants: an equal string at another address gets no advice and no error number.
const char* const FatalSoundMessage = "Sound initialization failed: %s";
const char* const FatalGraphicsMessage = "Graphics related error: %s";
const char* const FatalUnexpectedMessage = "Unexpected error: %s";
const char* const FatalDataMessage = "Data missing or corrupted: %s";
// Has no format directive; FormatFatalMessage copies it as it is and ignores the code.
const char* const FatalDataFolderMessage = "Failed to find the data folder or file!";

// Inserted into the advice texts by Around.
const char* SupportEmailAddress = "support@example.com";
const char* MakerWebAddress = "https://www.example.com/dropvale/";

namespace {

// Joins a cut literal around an address: one blank on each side.
std::string Around(const char* before, const char* address, const char* after) {
    return std::string(before) + " " + address + " " + after;
}

// Picks the advice paragraph appended after the first line. Any other message gets an empty
// string, so only the formatted line is shown.
std::string AdviceFor(const char* message) {
    if (message == FatalSoundMessage) {
        return Around(
            "\n\nThe sound library is a critical component of Dropvale even if the game is played without sound."
            "\n\nVerify that your sound card is operational and running the latest drivers."
            "\n\nIf the game still won't start, e-mail the error code above to",
            SupportEmailAddress,
            "with a couple of lines describing your system; sound card, drivers in use, OS version, and anything "
            "else you think might be relevant, and we'll try to figure out what went wrong.");
    }
    if (message == FatalGraphicsMessage) {
        return Around(
            "\n\nIf you don't usually have problems with OpenGL, please e-mail the error code above to",
            SupportEmailAddress,
            "with a couple of lines describing your system; type of graphics card, drivers in use, number and "
            "type of monitors, and anything else you think might be relevant, and we'll try to figure out what "
            "went wrong.");
    }
    if (message == FatalUnexpectedMessage) {
        return Around("\n\nThis is not supposed to happen!\nPlease e-mail the error code above to", SupportEmailAddress,
                      "with a couple of lines detailing what you did to cause it and if it is repeatable, and "
                      "we'll do our best to make it even less supposed to happen.");
    }
    if (message == FatalDataMessage) {
        // The empty last part leaves a trailing blank that separates the web address from the next
        // sentence. The leading blank of the first Around part follows the quoted word.
        return std::string(
                   "\n\nSome required graphics data has gone missing or become corrupted.\n\nIf you still have the "
                   "installer, run \"repair\"") +
               Around(" and see if that helps. Otherwise try downloading a fresh copy of the game from",
                      MakerWebAddress, "") +
               Around("and see if that helps. If not, please e-mail the error code above to", SupportEmailAddress,
                      "and we'll try to figure out what went wrong.");
    }
    if (message == FatalDataFolderMessage) {
        return std::string(
                   "\n\nThis folder and the files it contains are required for the game to run and should be "
                   "located in the same place as the executable you just launched. Here are some reasons why it may "
                   "not be:"
                   "\n\n1. If you downloaded the archive instead of the installer you might be running the game "
                   "directly from the zip file without first extracting the contents. Solve this by opening the zip "
                   "file and dragging the game folder to a suitable place in your file system to which the files will "
                   "automatically be extracted and from where you can then run the game."
                   "\n\n2. You wanted to make a shortcut to the game from your system tray, start menu or desktop, "
                   "but accidentally made a copy of the game file instead. Remember to hold down the alt key as you "
                   "drag the file in place. You should see a tiny arrow next to the mouse pointer indicating shortcut "
                   "creation."
                   "\n\n3. If you downloaded the zip archive instead of the installer then all files might not have "
                   "been properly extracted from it. Some decompression tools have problems with sub-folders and may "
                   "have failed to create the necessary data folder or the files within."
                   "\n\n4. The file or folder was moved or deleted.") +
               Around("\n\nIf none of these applies, please contact us at", SupportEmailAddress,
                      "and we'll try to find out what went wrong.\n");
    }
    return std::string();
}

}  // namespace

// Uses message as a printf format, with the code as its one argument, to build the first line,
// then appends the advice; the whole is cut to size bytes. With code "G12" and errno 2, a graphics
// failure starts "Graphics related error: G12-2".
void FormatFatalMessage(const char* message, const char* code, char* out, int size) {
    std::string first;
    if (message == FatalDataFolderMessage) {
        first = message;
    } else {
        // A null code is shown as empty.
        std::string shownCode = code ? code : "";
        // Window and graphics failures carry the system's error number.
        if (message == FatalGraphicsMessage || message == FatalUnexpectedMessage)
            shownCode += "-" + std::to_string(errno);
        // The first line is cut to 255 characters before the advice is added.
        char line[256];
        std::snprintf(line, sizeof line, message, shownCode.c_str());
        first = line;
    }
    std::snprintf(out, static_cast<size_t>(size), "%s%s", first.c_str(), AdviceFor(message).c_str());
}

void ShowFatalError(const char* message, const char* code) {
    // Static, so the flag persists when a failure is raised again from inside the shut-down steps
    // below.
    static bool inFatalPath = false;
    // A second failure while the first is being handled must not loop.
    if (inFatalPath) Sys_Exit(2);
    inFatalPath = true;
    // The system cursor is shown so the box can be answered with the pointer.
    SetSystemCursorVisible(true);
    char text[4096];
    FormatFatalMessage(message, code, text, sizeof text);
    // FatalBoxOpen is set only while the modal box is up.
    FatalBoxOpen = 1;
    Sys_ErrorBox("Fatal error", text);
    FatalBoxOpen = 0;
    // Saving and shutting down come after the box closes. A further fatal error raised inside them
    // exits at once with code 2, without saving.
    SaveAndShutdown();
    ShutdownPlatform(false);
    // A failure ends with its own exit code, so that it is not taken for
    // success.
    Sys_Exit(2);
}

// Ends the process with exit code 2 after the display is lost, saving the exit files only when no
// other path has saved them.
void EndAfterLostDisplay() {
    static bool ending = false;
    // Only the main thread talks to the window system, so a second call is
    // this ending itself tripping over the lost display: it ends at once.
    if (ending) Sys_Exit(2);
    ending = true;
    // The display may be lost while another way out runs (a fatal box, the
    // shut down releasing the window): what it has saved stays saved once.
    if (!ExitFilesSaved) SaveFilesForExit();
    Sys_Exit(2);
}
