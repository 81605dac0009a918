// A damaged save file found at start-up is told by its ticket once the title
// shows: queued while loading, opened, spoken and drawn over the menus.
#include <sys/stat.h>

#include "framework/save_files.h"
#include "framework/textures.h"
#include "frontend/tickets/ticket_drawing.h"
#include "platform/qgl.h"
#include "tests/save_test_support.h"
#include "tests/ticket_fixture.h"

namespace {

// Each test gets its own temporary tree whose user, shared and program folders are registered as
// the system folders. Saving is enabled and the load status is cleared.
class TicketSaveFilesTest : public TicketFixture {
protected:
    std::string root;

    void SetUp() override {
        TicketFixture::SetUp();
        // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/dropvale-tickets-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* d : {"/shared", "/user", "/program"}) mkdir((root + d).c_str(), 0700);
        TestSys_SetFolders(root + "/user", root + "/shared", root + "/program");
        SavingDisabled = 0;
        SaveLoadStatus = 0;
        SaveIoFailCountdown = -1;
    }
    void TearDown() override {
        // The test sets texture names directly, so they are zeroed here. The whole temporary tree
        // is then removed, and a failed removal fails the test.
        for (GLuint& name : TextureNames) name = 0;
        std::string command = "rm -rf '" + root + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        TicketFixture::TearDown();
    }
};

TEST_F(TicketSaveFilesTest, ACorruptSettingsFileIsToldOnTheTitle) {
    TicketTitleEntered = 0;  // start-up: the title has not been shown yet
    WriteFileBytes(root + "/user/QRV102.dat", Bytes(100, 7));
    // A settings file holding these 100 bytes, with no backup, makes loading fail. Ticket 127 is
    // the only ticket queued.
    EXPECT_FALSE(LoadAllFiles());
    ASSERT_EQ(QueuedIds(), std::vector<int>{127});
    Steps(5);
    EXPECT_EQ(TicketState, TICKET_CLOSED) << "nothing opens before the title";

    // The title entry.
    TurnSpeechOn();
    TicketTitleEntered = 1;
    TicketSlideOffset = 800.0;
    TicketDimLevel = 1.0;
    StepUntil(TICKET_OPEN);
    ASSERT_EQ(TicketPages[0].id, 127);
    EXPECT_GT(TicketInputDelay, 0.0) << "it came unprompted";
    const std::vector<std::string> spoken = {
        "New ticket.",
        "Error. Unfortunately your settings file is corrupt and there is no working backup to replace it. A new "
        "settings file has been written, but any changes you've made are lost. Terribly sorry for this!",
        "The only button, close, is selected."};
    EXPECT_EQ(SpeakAll(), spoken);

    // Names follow the 1000 + slot scheme, so slot 259 is found by its bound name 1259.
    for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
    QGL_InitRecording();
    DrawTicket();
    bool errorBanner = false;
    for (const QglCall& call : QGL_RecordedCalls())
        errorBanner = errorBanner || (call.fn == QGL_glBindTexture && call.args[1] == 1000 + 259);
    EXPECT_TRUE(errorBanner);

    // By the end of these 145 one-second steps the unprompted ticket's input delay has run out, so
    // the return key press is taken by the only button.
    Steps(145);
    PressKey(VK_RETURN);
    CloseFully();
    // Once fully closed, the first page's id is back to 0.
    EXPECT_EQ(TicketPages[0].id, 0);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"Ticket closing."});
}

}  // namespace
