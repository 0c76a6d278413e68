#pragma once

#include "tools/driver/driver.h"

namespace fm {

// The driver's commands as lines of text; docs/driver.md lists them.
class Commands {
 public:
  Commands(Driver& driver, int shotWidth, int shotHeight);

  // One line of JSON, whatever `line` holds.
  std::string answer(std::string_view line) const;

 private:
  // Takes the rest of the line.
  using Command = std::function<Value(const std::string&)>;

  void addActions(Driver& driver, int shotWidth, int shotHeight);
  void addQuestions(Driver& driver);
  Value execute(std::string_view line) const;

  std::map<std::string, Command> commands_;
};

}  // namespace fm
