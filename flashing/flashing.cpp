// The flashing rule's judgement: counted changes in every one-second window of an animation.
#include "flashing.h"

#include <cstdio>

FlashJudgement judgeFlashing(const double* shares, int redraws, int spacingMs)
{
    // Redraw k comes at k * spacingMs; a window from redraw k holds those less than a window later.
    const int perWindow = (FLASH_WINDOW_MS + spacingMs - 1) / spacingMs;
    FlashJudgement judgement{0, 0, 0, false};
    for (int k = 0; k < redraws; ++k) {
        if (shares[k] > FLASH_AREA)
            ++judgement.countedChanges;
        int inWindow = 0;
        int counted = 0;
        for (int j = k; j < redraws && j < k + perWindow; ++j) {
            ++inWindow;
            if (shares[j] > FLASH_AREA)
                ++counted;
        }
        if (inWindow > judgement.mostRedrawsInASecond)
            judgement.mostRedrawsInASecond = inWindow;
        if (counted > judgement.mostCountedInASecond)
            judgement.mostCountedInASecond = counted;
    }
    judgement.beyond = judgement.mostCountedInASecond > 2 * FLASHES_ALLOWED;
    return judgement;
}

void writeTenths(int numerator, int denominator, char (&text)[TENTHS_TEXT_SIZE])
{
    const long long tenths = (10LL * numerator + denominator / 2) / denominator;
    if (tenths % 10 == 0)
        std::snprintf(text, TENTHS_TEXT_SIZE, "%lld", tenths / 10);
    else
        std::snprintf(text, TENTHS_TEXT_SIZE, "%lld.%lld", tenths / 10, tenths % 10);
}
