/*
 * Plans how money is split between hand and bank, without moving any. Each change works from the
 * total for the hand passed in, and keeps the planned hand, the planned bank and the percentage in
 * step; offer then compares the plan with the real hand.
 */
#include "hall/ui/BankNumbers.h"

#include <cmath>

namespace hall {

namespace {

// Rounds down, so 1 of 3 gives 33; an empty whole gives 0 and avoids dividing by zero.
int shareOf(int64_t part, int64_t whole) { return whole > 0 ? static_cast<int>(100 * part / whole) : 0; }

} // namespace

void BankNumbers::reset(int64_t hand, int64_t bank)
{
    m_bank = bank;
    m_planHand = hand;
    m_planBank = bank;
    // A hand of 300 and a bank of 100 give 75; with both at zero the first case wins and gives 0.
    if (hand <= 0)
        m_percent = 0;
    else if (bank <= 0)
        m_percent = kMaxPercent;
    else
        m_percent = shareOf(hand, hand + bank);
}

void BankNumbers::fromPercent(int64_t total)
{
    // The bank takes the rounding remainder: 50 percent of 1001 is 500 in the hand and 501 in the
    // bank.
    m_planHand = total * m_percent / 100;
    m_planBank = total - m_planHand;
}

void BankNumbers::percentFromPlan() { m_percent = shareOf(m_planHand, m_planHand + m_planBank); }

void BankNumbers::plus(int64_t hand)
{
    const int64_t t = total(hand);
    // A full kBaseNum step would empty or overdraw the bank here, so the step is ten points
    // instead: 45 becomes 55, and a total of 1000 splits into 550 and 450. From 90 up, all goes to
    // the hand.
    if (m_planBank <= kBaseNum) {
        if (m_percent < 90) {
            m_percent += 10;
            fromPercent(t);
        } else {
            m_percent = kMaxPercent;
            m_planHand = t;
            m_planBank = 0;
        }
        return;
    }
    m_planHand += kBaseNum;
    m_planBank -= kBaseNum;
    percentFromPlan();
}

void BankNumbers::minus(int64_t hand)
{
    const int64_t t = total(hand);
    // The mirror of plus: 25 becomes 15, and from 10 down everything goes to the bank.
    if (m_planHand <= kBaseNum) {
        if (m_percent > 10) {
            m_percent -= 10;
            fromPercent(t);
        } else {
            m_percent = 0;
            m_planHand = 0;
            m_planBank = t;
        }
        return;
    }
    m_planHand -= kBaseNum;
    m_planBank += kBaseNum;
    percentFromPlan();
}

void BankNumbers::slide(int64_t hand, int percent)
{
    const int64_t t = total(hand);
    m_percent = percent < 0 ? 0 : (percent > kMaxPercent ? kMaxPercent : percent);
    const double share = m_percent / 100.0;
    // Totals above 100000 put whole multiples of kBaseNum in the hand and leave the rest in the
    // bank. Smaller ones round to single units: 50 percent of 999 gives 499 and 500.
    if (t > 100000 && m_percent < kMaxPercent)
        m_planHand = static_cast<int64_t>(std::floor(share * static_cast<double>(t / kBaseNum))) * kBaseNum;
    else if (m_percent == kMaxPercent)
        m_planHand = t;
    else if (m_percent == 0)
        m_planHand = 0;
    else
        m_planHand = static_cast<int64_t>(std::floor(share * static_cast<double>(t)));
    m_planBank = t - m_planHand;
}

BankNumbers::Offer BankNumbers::offer(int64_t hand) const
{
    // With 200 in the hand, a planned 500 is a withdrawal and a planned 50 a deposit.
    if (m_planHand == hand)
        return Offer::None;
    return m_planHand > hand ? Offer::Withdraw : Offer::Deposit;
}

} // namespace hall
