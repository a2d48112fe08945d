// A table message: the sub-command and the body bytes. Outgoing packets are made with
// ClientPacket(0, 0, sub); the two leading numbers are header fields the table protocol leaves unused.
#pragma once

#include "host/HostRecord.h"

#include <cstdint>
#include <vector>

namespace host {

class ClientPacket : public HostRecord {
public:
    ClientPacket() = default;
    ClientPacket(uint16_t mainCommand, uint16_t /*assistant, unused*/, uint16_t subCommand)
        : mainCommand_(mainCommand), subCommand_(subCommand)
    {
    }
    ClientPacket(uint16_t subCommand, std::vector<uint8_t> body) : subCommand_(subCommand), body_(std::move(body)) {}

    uint16_t GetSubOpcode() const { return subCommand_; }
    void SetSubOpcode(uint16_t sub) { subCommand_ = sub; }
    uint16_t GetMainCommand() const { return mainCommand_; }

    const std::vector<uint8_t>& body() const { return body_; }
    std::vector<uint8_t>& body() { return body_; }
    size_t size() const { return body_.size(); }

    std::string_view recordKind() const override { return "ClientPacket"; }

private:
    uint16_t mainCommand_ = 0;
    uint16_t subCommand_ = 0;
    std::vector<uint8_t> body_;
};

} // namespace host
