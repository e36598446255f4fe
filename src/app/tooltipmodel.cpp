/*
 * Keeps a tip group's tools in order of registration and looks them up by linear search. Ids stay
 * unique because addTool refuses those already present. The longest length only grows: removing a
 * tool or shortening its text does not lower it.
 */
#include "app/tooltipmodel.h"

#include <algorithm>

int TooltipModel::find(ToolId id) const
{
    for (std::size_t i = 0; i < tools_.size(); ++i)
        if (tools_[i].id == id)
            return int(i);
    return -1;
}

bool TooltipModel::addTool(ToolId id, const QString& text)
{
    if (id == 0 || find(id) >= 0)
        return false;
    tools_.push_back(Tool{id, text});
    longest_ = std::max(longest_, int(text.size()) + 1);
    return true;
}

bool TooltipModel::removeTool(ToolId id)
{
    const int i = find(id);
    if (i < 0)
        return false;
    // Later tools move down one place, so indexes used with toolAt shift.
    tools_.erase(tools_.begin() + i);
    return true;
}

QString TooltipModel::toolText(ToolId id) const
{
    const int i = find(id);
    return i < 0 ? QString() : tools_[std::size_t(i)].text;
}

bool TooltipModel::setToolText(ToolId id, const QString& text)
{
    const int i = find(id);
    if (i < 0)
        return false;
    tools_[std::size_t(i)].text = text;
    longest_ = std::max(longest_, int(text.size()) + 1);
    return true;
}
