/*
 * Reads the sign-in answer and the sign-in file into records. The answer gives nullopt when
 * unusable, while the file gives a default configuration when it is no object.
 */
#include "hall/core/SignInAnswers.h"

#include "hall/common/WebRecordDecode.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"

namespace hall::SignInAnswers {

std::optional<SignInDoAnswer> signInOf(const WebAnswer& answer)
{
    SignInDoAnswer out;
    if (!answer.arrived || answer.payload().empty() || !decodeWebRecord(answer.payload(), out))
        return std::nullopt;
    return out;
}

SignInConfig config()
{
    const nlohmann::json& file = theHallResourceReaders().getSignInJson();
    SignInConfig out;
    if (!file.is_object())
        return out;
    // The number 3 becomes "3"; a value that is neither text nor whole number gives an empty id.
    if (auto id = file.find("SignInClassId"); id != file.end())
        out.classId = id->is_string() ? id->get<std::string>() : id->is_number_integer() ? id->dump() : std::string();
    if (auto tiles = file.find("SignInDisplayInfo"); tiles != file.end() && tiles->is_array())
        for (const auto& tile : *tiles) {
            SignInTileInfo info;
            // The result is not checked, so the tiles keep their count and positions from the
            // file.
            decodeWebRecord(tile, info);
            out.SignInDisplayInfo.push_back(info);
        }
    return out;
}

} // namespace hall::SignInAnswers
