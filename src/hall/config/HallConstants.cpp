/*
 * Keeps the one constant that is set at run time in a function-local static, built on first use
 * whatever the initialisation order.
 */
#include "hall/config/HallConstants.h"

#include <utility>

namespace hall::HallConstants {

namespace {
std::string& defaultBankPasswordSetting()
{
    static std::string value;
    return value;
}
} // namespace

const std::string& DEFAULT_BANK_PASSWORD()
{
    return defaultBankPasswordSetting();
}

void setDefaultBankPassword(std::string value)
{
    defaultBankPasswordSetting() = std::move(value);
}

} // namespace hall::HallConstants
