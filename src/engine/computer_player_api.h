#pragma once
// What the game flow asks of the computer players. The players live in their own library;
// the flow sees only this interface, and a random fallback answers while none is plugged in.
#include <array>

namespace qel {

class ComputerPlayerApi {
public:
    virtual ~ComputerPlayerApi() = default;
    // A slot relative to the mover's hand base, or 255 for no choice. Returns no sooner than
    // 1000 ms after it was asked (ends at once on abortFlag).
    virtual int ChooseComputerCard() = 0;
    // Refreshes legalSlot for the mover (Tressette, Madrasso).
    virtual void MarkLegalSlots() = 0;
    virtual bool legalSlot(int slot) const = 0;
};

} // namespace qel
