#pragma once

#include <string>

// What a drop-down menu lists: its sections and their rows.
class DropMenuDataSource {
  public:
    virtual ~DropMenuDataSource() = default;
    virtual int numberOfSections() = 0;
    virtual int numberOfRowsInSection(int section) = 0;
    virtual std::string titleInSection(int section, int index) = 0;
    virtual int defaultShowSection(int section) = 0;
};
