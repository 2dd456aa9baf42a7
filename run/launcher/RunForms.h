#pragma once
#include <map>
#include <string>

// Other forms of run that the map picker starts by an id outside the map table: each id names
// the scene template that holds the form's launcher.
class RunForms {
public:
    static bool Add(int mapID, std::string templatePath) {
        table()[mapID] = std::move(templatePath);
        return true;
    }
    // The template of the id, or none.
    static const std::string* Find(int mapID) {
        auto it = table().find(mapID);
        return it == table().end() ? nullptr : &it->second;
    }

private:
    static std::map<int, std::string>& table() {
        static std::map<int, std::string> t;
        return t;
    }
};
