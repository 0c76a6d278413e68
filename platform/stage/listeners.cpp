/*
 * Keeps handlers as shared entries, identified by input, owner and name. `remove` merely ends an
 * entry's life, and a later `add` sweeps the dead ones out, so a notification in progress can
 * still tell what was removed.
 */
#include "platform/stage/listeners.h"

#include <algorithm>

namespace fm {

void Listeners::add(Input input, const Owner& owner, std::string_view name, InputHandler handler) {
  std::erase_if(entries_, [](const auto& entry) { return !entry->life.alive(); });
  if (const auto known = find(input, owner, name)) {
    // Replacing the handler in place keeps its turn in the order.
    known->handler = std::move(handler);
    return;
  }
  entries_.push_back(std::make_shared<Entry>(
      Entry{input, owner.lifetime(), std::string(name), std::move(handler)}));
}

void Listeners::remove(Input input, const Owner& owner, std::string_view name) {
  if (const auto known = find(input, owner, name)) known->life = {};
}

bool Listeners::has(Input input) const {
  return std::ranges::any_of(entries_, [input](const auto& entry) {
    return entry->input == input && entry->life.alive();
  });
}

void Listeners::notify(const InputEvent& event) const {
  // Handlers may add entries or have dead ones swept out, which would upset a loop over `entries_`
  // itself. The copied pointers share the entries, so a removal still shows.
  for (const auto& entry : std::vector(entries_)) {
    if (entry->input != event.input || !entry->life.alive()) continue;
    // A copy, because a handler may replace itself.
    InputHandler(entry->handler)(event);
  }
}

std::shared_ptr<Listeners::Entry> Listeners::find(Input input, const Owner& owner,
                                                  std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry->input == input && entry->name == name && entry->life == owner.lifetime()) {
      return entry;
    }
  }
  return nullptr;
}

}  // namespace fm
