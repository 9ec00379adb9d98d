#pragma once

// Hears the row chosen in a drop-down menu. A menu without such a delegate keeps its list open.
class DropMenuDelegate {
  public:
    virtual ~DropMenuDelegate() = default;
    virtual void chooseAtSection(int section, int index) = 0;
};
