/*
 * Draws the open ticket as a row of pages 660 canvas units apart, all shifted by the current slide
 * offset. DrawTicket darkens the canvas, draws the shown page, and then the previous and next
 * pages so they slide into view during a page change. It adds a bare picture two pages away when
 * such a page exists. DrawTicketText draws one page's picture, banner, composed text lines and,
 * for tickets with a hide switch, the switch. DrawTicketButtons draws each button slot from sprite
 * sheets, choosing rows by selection, by the closing look and by the input-delay countdown.
 */
#include "frontend/tickets/ticket_drawing.h"

#include "framework/textures.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "frontend/tickets/ticket_texts.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

constexpr int kBannerSheet = 259;
constexpr int kPartsSheet = 260;
constexpr int kSecondSheet = 72;
// The ticket picture among the front end's tiled pictures.
constexpr int kTicketPictureSet = 4;
constexpr int kPageDistance = 660;
// Lines that fit between the banner and the buttons.
constexpr int kLinesShown = 8;

int SlideX() { return static_cast<int>(TicketSlideOffset); }

void DrawTicketPicture(int x) {
    DrawTiledImagePart(&AnimationTextureSets[kTicketPictureSet], x, 0, 0, 13, 10);
}

// Returns the first page in the set with this id, or null when none has it. The hide switch state
// is kept on the page, not on the id.
const TicketPage* PageWithId(int32_t id) {
    for (const TicketPage& page : TicketPages)
        if (page.id == id) return &page;
    return nullptr;
}

void DrawPageButtons(const TicketPage& page, int32_t selected, int32_t xBase, bool closingLook) {
    for (int slot = 0; slot < kTicketButtonSlots; slot++)
        DrawTicketButtons(page.buttons[slot], selected, xBase, slot, closingLook);
}

struct BannerPicture {
    int u, v, w, x;
};
// Indexed by banner kind. Entry 0 is never read, because DrawTicketTitle rejects kinds outside the
// welcome-to-message range.
const BannerPicture kBanners[8] = {
    {0, 0, 0, 0},     {0, 0, 255, 271},  {0, 52, 149, 324},  {154, 52, 77, 360},
    {0, 104, 70, 363}, {75, 104, 164, 316}, {0, 156, 97, 350}, {101, 156, 139, 222},
};

struct ButtonLabel {
    int u, w, dx;
};
// Indexed by button kind; entry 0 is the no-button kind. dx is about half the label width, so each
// label centres on its button's centre x.
const ButtonLabel kLabels[6] = {{0, 0, 0}, {0, 65, 31}, {65, 59, 28}, {124, 43, 19}, {167, 32, 14}, {200, 56, 27}};
struct CountdownDigit {
    int u, w;
};
// Countdown digits 1..3 by index. Entry 0 is never drawn, because DrawTicketButtons checks the
// range first.
const CountdownDigit kDigits[4] = {{0, 0}, {3, 14}, {22, 17}, {42, 17}};

}  // namespace

void DrawTicket() {
    if (TicketState == TICKET_CLOSED) return;
    const TicketPage& page = TicketPages[TicketPageIndex];
    if (page.id == 0) return;

    BindUntextured();
    // The dim level falls from 1 to 0.6 as a ticket slides in, so the black backdrop's alpha rises
    // from 0 to 0.4.
    SetDrawColor(0.0, 0.0, 0.0, 1.0 - TicketDimLevel);
    DrawUntexturedQuad(0, 0, kCanvasWidth, kCanvasHeight);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);

    bool closing = TicketState == TICKET_CLOSING;
    // The shown page's buttons take the closing look while the close hold runs, while closing, or
    // while the offset is negative outside a page change.
    bool closingLook =
        TicketCloseHold != 0.0 || closing || (TicketState != TICKET_CHANGING_PAGE && TicketSlideOffset < 0.0);
    DrawTicketText(page.id, page.selected, page.buttonCount, 0);
    DrawPageButtons(page, page.selected, 0, closingLook);

    if (TicketPageIndex > 0) {
        if (TicketPageIndex > 1) DrawTicketPicture(SlideX() - 2 * kPageDistance);
        const TicketPage& previous = TicketPages[TicketPageIndex - 1];
        // While the ticket closes, the neighbour pages show no selection (-1).
        int32_t selected = closing ? -1 : previous.selected;
        DrawTicketText(previous.id, selected, previous.buttonCount, -kPageDistance);
        // The previous page's buttons look closing while the offset is positive, that is, while
        // the shown page is still sliding in from the right after More.
        DrawPageButtons(previous, selected, -kPageDistance, TicketSlideOffset > 0.0);
    }
    // The next page is drawn only when it exists with a nonzero id. The page beyond it gets only
    // its picture, and not while closing.
    if (TicketPageIndex < kTicketPageCount - 1 && TicketPages[TicketPageIndex + 1].id != 0) {
        const TicketPage& next = TicketPages[TicketPageIndex + 1];
        if (TicketPageIndex + 2 < kTicketPageCount && TicketPages[TicketPageIndex + 2].id != 0 && !closing)
            DrawTicketPicture(SlideX() + 2 * kPageDistance);
        int32_t selected = closing ? -1 : next.selected;
        DrawTicketText(next.id, selected, next.buttonCount, kPageDistance);
        DrawPageButtons(next, selected, kPageDistance, TicketSlideOffset < 0.0);
    }
}

// The text is composed for at most eight lines, placed 18 units apart. The switch shares the
// selection index with the button count, so selected == count means the switch is selected, and
// its strip is then taken from a different row of the sheet.
void DrawTicketText(int32_t id, int32_t selected, int32_t count, int32_t xBase) {
    int x = SlideX() + xBase;
    DrawTicketPicture(x);
    DrawTicketTitle(TicketBanner(id), xBase);

    char lines[kTicketMaxLines][kTicketLineSize];
    int32_t lineCount = ComposeTicketDrawnLines(id, lines, kLinesShown);
    for (int32_t i = 0; i < lineCount; i++) DrawTicketTextLine(lines[i], 18 * i, xBase);

    if (!TicketHasSwitch(id)) return;
    const TicketPage* page = PageWithId(id);
    // Without a matching page, the switch is drawn in its off position.
    bool on = page && page->hideSwitch;
    DrawTexturedQuad(kPartsSheet, 77, selected == count ? 237 : 217, 174, 13, x + 160, 358);
    DrawTexturedQuad(kPartsSheet, on ? 173 : 213, 183, 20, 19, x + 136, 354);
}

void DrawTicketTitle(int32_t kind, int32_t xBase) {
    if (kind < TICKET_BANNER_WELCOME || kind > TICKET_BANNER_MESSAGE) return;
    int x = SlideX() + xBase;
    const BannerPicture& b = kBanners[kind];
    DrawTexturedQuad(kBannerSheet, b.u, b.v, b.w, 52, x + b.x, 105);
    // The message banner adds a second strip from another sheet to its right.
    if (kind == TICKET_BANNER_MESSAGE) DrawTexturedQuad(kSecondSheet, 0, 0, 216, 52, x + 361, 105);
}

void DrawTicketTextLine(const char* text, int32_t lineY, int32_t xBase) {
    // Unlike the other parts, the text line uses the slide offset without truncating it to a whole
    // number.
    DrawGlyphText(text, 0, 0, 1, 0, nullptr, 0, 1, 0, TicketSlideOffset + 164 + xBase, 172 + lineY, 1.0, 1.0);
}

void DrawTicketButtons(int32_t kind, int32_t selected, int32_t xBase, int32_t slot, bool closingLook) {
    // Only kinds from the first real button through Back are drawn; any other kind draws nothing.
    if (kind <= TICKET_NO_BUTTON || kind > TICKET_BACK) return;
    // Slot 0 sits rightmost, centred 600 units from the page's left, and each further slot is 135
    // units to the left: slot 1 at 465, slot 2 at 330.
    int cx = SlideX() + xBase + 600 - 135 * slot;
    bool isSelected = selected == slot;
    // A button is highlighted only when it is selected and not in the closing look. In pointer
    // mode it is also highlighted only once the ticket is fully open.
    bool highlighted = isSelected && !closingLook && (TicketPointerMode != 1 || TicketState == TICKET_OPEN);
    int labelRow, digitRow, base;
    if (highlighted) {
        labelRow = 0;
        digitRow = 107;
        base = 326;
    } else {
        labelRow = isSelected && closingLook ? 86 : 43;
        digitRow = isSelected && closingLook ? 183 : 145;
        base = 327;
    }
    // During the input delay, unselected buttons are drawn at 30% alpha. The selected one shows
    // the truncated delay as a digit instead of its label: starting from 2.9 that shows 2, then 1,
    // and no digit once the delay drops below 1.
    bool faint = TicketInputDelay != 0.0 && !isSelected;
    if (faint) SetDrawColor(1.0, 1.0, 1.0, 0.3);
    DrawTexturedQuad(kPartsSheet, highlighted ? 20 : 138, 127, 118, 50, cx - 58, 322);
    if (TicketInputDelay != 0.0 && isSelected) {
        int digit = static_cast<int>(TicketInputDelay);
        if (digit >= 1 && digit <= 3)
            DrawTexturedQuad(kSecondSheet, kDigits[digit].u, digitRow, kDigits[digit].w, 35, cx - 7, base + 4);
        // This return skips the label and the colour reset. The reset is needed only for faint
        // buttons, and a faint button is never the selected one.
        return;
    }
    const ButtonLabel& label = kLabels[kind];
    DrawTexturedQuad(kPartsSheet, label.u, labelRow, label.w, 43, cx - label.dx, base - 3);
    if (faint) SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
