// The flashing rule: whether the redraws of an animation flash beyond the limit that guidance on
// photosensitive epilepsy sets (WCAG 2.3.1's general flash threshold), judged from the share of the
// picture that each redraw changes.
//
// A change counts when it covers more than a quarter of the picture; a flash is a pair of opposing
// changes; more than three flashes in any one second, that is more than six counted changes, is
// beyond the limit. The lattice's changes are red against black, which always counts (both the
// luminance and the saturated red change), so only the area and the rate decide.
#pragma once

// A change counts towards a flash when it covers more than this part of the picture.
constexpr double FLASH_AREA = 0.25;
// Flashes allowed in any one second.
constexpr int FLASHES_ALLOWED = 3;
// The window the flashes are counted in, in ms.
constexpr int FLASH_WINDOW_MS = 1000;

// What the rule finds in an animation's redraws.
struct FlashJudgement {
    int countedChanges;       // redraws that change more than FLASH_AREA of the picture
    int mostRedrawsInASecond; // redraws that fall within one window, at the most
    int mostCountedInASecond; // counted changes within one window, at the most
    bool beyond;              // more than 2 * FLASHES_ALLOWED counted changes within one window
};

// Judges `redraws` redraws, `spacingMs` ms apart (spacingMs >= 1), where redraw k (0 …) changes the
// part shares[k] (0 … 1) of the picture. A window holds the redraws within FLASH_WINDOW_MS of its
// first.
FlashJudgement judgeFlashing(const double* shares, int redraws, int spacingMs);

// Room for the longest quotient writeTenths writes: a whole int, a point, a tenth and the end.
constexpr int TENTHS_TEXT_SIZE = 16;

// Writes numerator / denominator (numerator >= 0, denominator >= 1) to one decimal, rounded half up,
// as the texts give it: "12.5", and a whole number without its tenth ("8").
void writeTenths(int numerator, int denominator, char (&text)[TENTHS_TEXT_SIZE]);
