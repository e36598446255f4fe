#pragma once
// The settings and registered tools of one group of balloon tips, without the window that shows
// them. Tools are identified by an opaque id (the control's address in the window part).

#include <QString>
#include <cstdint>
#include <vector>

class TooltipModel {
public:
    using ToolId = std::uintptr_t;

    // Title icons.
    enum IconKind { IconNone = 0, IconInfo = 1, IconWarning = 2, IconError = 3 };

    static constexpr int DefaultDelay = 500;
    static constexpr int DefaultVisibleTime = 20000;
    // Colours &H00BBGGRR of a tip: pale yellow with black text.
    static constexpr std::uint32_t DefaultBackColor = 0xE1FFFF;
    static constexpr std::uint32_t DefaultForeColor = 0x000000;

    // An empty title reads back as one blank.
    void setTitle(const QString& title) { title_ = title.isEmpty() ? QStringLiteral(" ") : title; }
    QString title() const { return title_; }
    void setIcon(int icon) { icon_ = icon; }
    int icon() const { return icon_; }
    void setDelayTime(int ms) { delay_ = ms; }
    int delayTime() const { return delay_; }
    void setVisibleTime(int ms) { visible_ = ms; }
    int visibleTime() const { return visible_; }
    void setBackColor(std::uint32_t c) { back_ = c & 0xFFFFFFu; }
    std::uint32_t backColor() const { return back_; }
    void setForeColor(std::uint32_t c) { fore_ = c & 0xFFFFFFu; }
    std::uint32_t foreColor() const { return fore_; }
    // Widest tip in pixels; 0 or less means no limit (read back as 0).
    void setMaxTipWidth(int px) { maxWidth_ = px >= 1 ? px : 0; }
    int maxTipWidth() const { return maxWidth_; }

    // Registers a tool; false (and nothing changed) when the id is 0 or already registered.
    bool addTool(ToolId id, const QString& text);
    bool removeTool(ToolId id);
    bool hasTool(ToolId id) const { return find(id) >= 0; }
    // The tool's text; empty for an unknown tool.
    QString toolText(ToolId id) const;
    // Changes a registered tool's text; false for an unknown tool.
    bool setToolText(ToolId id, const QString& text);
    int toolCount() const { return int(tools_.size()); }
    ToolId toolAt(int i) const { return tools_[std::size_t(i)].id; }
    // Length of the longest text registered so far, plus 1.
    int longestText() const { return longest_; }
    void clear() { tools_.clear(); }

private:
    struct Tool {
        ToolId id = 0;
        QString text;
    };
    int find(ToolId id) const;

    QString title_ = QStringLiteral(" ");
    int icon_ = IconNone;
    int delay_ = DefaultDelay;
    int visible_ = DefaultVisibleTime;
    std::uint32_t back_ = DefaultBackColor;
    std::uint32_t fore_ = DefaultForeColor;
    int maxWidth_ = 0;
    int longest_ = 0;
    std::vector<Tool> tools_;
};
