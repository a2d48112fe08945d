// The viewer of a recorded game: one snapshot of the table at a time, as labels (each chair's
// hand, the step's cards, trump colour, levels and scores), stepped with next and previous. Its
// back button and the back key end the game app, so the hall comes back.
#pragma once

#include "engine/nodes/Scene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace TrelMoor {

class RePlayRecording;
struct RePlayGameData;

class RePlayScene : public engine::Scene {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/replay_layer.csb";

    // A viewer over a loaded recording; it shows the first step.
    static std::shared_ptr<RePlayScene> create(std::shared_ptr<RePlayRecording> recording);

    void showNext();
    void showPrevious();
    // Ends the game app; the host then brings the hall back.
    void leave();

    // What a label of the viewer shows (empty when the layout lacks it).
    std::string shownText(const std::string& name) const;

    // Texts of one snapshot, kept apart from the labels.
    static std::string cardText(uint8_t card);
    static std::string cardsText(const std::vector<uint8_t>& cards);
    static std::string trumpText(int mainColor);

    explicit RePlayScene(std::shared_ptr<RePlayRecording> recording);

private:
    void build();
    void show(const RePlayGameData* step);
    void setLabel(const std::string& name, const std::string& text);

    std::shared_ptr<RePlayRecording> m_recording;
    engine::NodePtr m_root;
    bool m_leaving = false;
};

} // namespace TrelMoor
