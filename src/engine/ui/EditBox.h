#pragma once
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A text input box. Headless, the platform keyboard is played by the test API: type() enters
// text (refused past the maximum length, counted in UTF-8 characters), pressReturn() ends the
// editing and then returns, blur() only ends it. A touch on the box, or openKeyboard(), begins
// editing. The input mode does not filter; setText() is not cut to the maximum length.
class TextField;

class EditBox : public Widget {
protected:
    // Made through create() only.
    EditBox();

public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters,
                           None };
    enum class ReturnType { Default, Done, Send, Search, Go };

    // An optional nine-slice background image.
    static std::shared_ptr<EditBox> create(Size size, const std::string& background = {});
    // Puts an edit box in the place of a layout's text field (its size, anchor, position, z,
    // name, tag, placeholder, font size, colours and maximum length) and removes the field.
    static std::shared_ptr<EditBox> replaceTextField(TextField& field, const std::string& background = {});

    void setText(const std::string& text) { m_text = text; noteDrawChange(); }
    const std::string& getText() const { return m_text; }
    // What the box shows: the text (masked when it is a password), else the placeholder.
    std::string getDisplayedText() const;
    void setPlaceHolder(const std::string& text) { m_placeholder = text; noteDrawChange(); }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFontColor(Color3B c) { m_placeholderColor = c; noteDrawChange(); }
    Color3B getPlaceholderFontColor() const { return m_placeholderColor; }
    void setPlaceholderFontSize(float s) { m_placeholderSize = s; noteDrawChange(); }
    float getPlaceholderFontSize() const { return m_placeholderSize; }
    void setFontName(const std::string& f) { m_font = f; noteDrawChange(); }
    void setFontSize(float s) { m_fontSize = s; noteDrawChange(); }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(Color3B c) { m_fontColor = c; noteDrawChange(); }
    Color3B getFontColor() const { return m_fontColor; }
    // In UTF-8 characters; 0 or less: no limit.
    void setMaxLength(int n) { m_maxLength = n; }
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode m) { m_mode = m; }
    InputMode getInputMode() const { return m_mode; }
    void setInputFlag(InputFlag f) { m_flag = f; }
    InputFlag getInputFlag() const { return m_flag; }
    void setReturnType(ReturnType r) { m_return = r; }
    const std::string& getBackgroundImage() const { return m_background; }

    // Begins editing (raises began unless already editing).
    void openKeyboard();
    bool isEditing() const { return m_editing; }

    // Events, each distinct.
    std::function<void(EditBox&)> onEditingDidBegin;
    std::function<void(EditBox&, const std::string& text)> onTextChanged;
    std::function<void(EditBox&)> onEditingDidEnd;
    std::function<void(EditBox&)> onEditingReturn;

    // --- the keyboard, played by tests ---
    // Types characters one by one; those past the maximum length are refused. False when some were.
    bool type(const std::string& utf8);
    void pressReturn();
    void blur();

    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;
    void onClicked() override { openKeyboard(); }

private:
    void fire(const std::function<void(EditBox&)>& cb);

    std::string m_text;
    std::string m_placeholder;
    std::string m_font;
    std::string m_background;
    float m_fontSize = 20;
    float m_placeholderSize = 20;
    Color3B m_fontColor = Color3B::white();
    Color3B m_placeholderColor{166, 166, 166};
    int m_maxLength = 0;
    InputMode m_mode = InputMode::Any;
    InputFlag m_flag = InputFlag::None;
    ReturnType m_return = ReturnType::Default;
    bool m_editing = false;
};

using EditBoxPtr = std::shared_ptr<EditBox>;

} // namespace engine
