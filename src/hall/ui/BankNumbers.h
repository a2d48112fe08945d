// The bank dialog's numbers: what stays in the hand (H) and in the bank (K) of the player's hand
// wealth W and bank balance B, with the slider's hand share P (0-100). H + K is always W + B.
// The plus, minus and slider steps move wealth in 10000s; which operation the plan asks for
// follows from H against W.
#pragma once

#include <cstdint>

namespace hall {

class BankNumbers {
public:
    static constexpr int64_t kBaseNum = 10000;
    static constexpr int kMaxPercent = 100;

    enum class Offer { None, Deposit, Withdraw };

    // H = W, K = B; P from the hand's share.
    void reset(int64_t hand, int64_t bank);
    // Bank to hand.
    void plus(int64_t hand);
    // Hand to bank.
    void minus(int64_t hand);
    // The slider stands at `percent`.
    void slide(int64_t hand, int percent);
    // A successful deposit or withdrawal: the plan is now the bank's balance.
    void confirm() { m_bank = m_planBank; }

    // What the plan asks of a hand of `hand`: nothing when it keeps the hand as it is.
    Offer offer(int64_t hand) const;
    // The deposit's amount (W - H) and the withdrawal's (B - K).
    int64_t depositAmount(int64_t hand) const { return hand - m_planHand; }
    int64_t withdrawAmount() const { return m_bank - m_planBank; }

    int64_t bank() const { return m_bank; }           // B
    int64_t planHand() const { return m_planHand; }   // H
    int64_t planBank() const { return m_planBank; }   // K
    int percent() const { return m_percent; }         // P

private:
    int64_t total(int64_t hand) const { return hand + m_bank; }
    // H and K from P.
    void fromPercent(int64_t total);
    // P from H and K.
    void percentFromPlan();

    int64_t m_bank = 0;
    int64_t m_planHand = 0;
    int64_t m_planBank = 0;
    int m_percent = 0;
};

} // namespace hall
