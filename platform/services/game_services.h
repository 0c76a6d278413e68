#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/signal.h"

namespace fm {

// The player's account on the device's games platform. Nobody is signed in before `start`.
class GameServices {
 public:
  enum class Availability { Available, Resolvable, Unavailable };
  enum class Report { Started, SignedIn, SignInFailed, SignedOut };

  virtual ~GameServices() = default;

  virtual bool supported() const = 0;
  virtual Availability availability() const = 0;
  // The platform's own dialog for a Resolvable fault.
  virtual void showAvailabilityDialog() = 0;
  // With saved games enabled.
  virtual void start() = 0;

  virtual bool signedIn() const = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;

  virtual bool leaderboardsSupported() const = 0;
  virtual void submitScore(const std::string& leaderboard, int score) = 0;
  virtual void showLeaderboard(const std::string& leaderboard) = 0;

  Signal<Report> reported;
};

// The signed-in player's saved games. Each request is answered once, later; nothing or false means
// that it failed.
class SavedGames {
 public:
  template <class Result>
  using Answer = std::function<void(const Result&)>;

  struct Content {
    std::string name;
    std::string description;
    std::string data;
  };

  virtual ~SavedGames() = default;

  virtual bool supported() const = 0;
  // Their names, fresh from the server.
  virtual void list(const Owner& owner, Answer<std::optional<std::vector<std::string>>> answer) = 0;
  // Its data.
  virtual void open(const Owner& owner, const std::string& name,
                    Answer<std::optional<std::string>> answer) = 0;
  virtual void create(const Owner& owner, const std::string& name, Answer<bool> answer) = 0;
  // A conflict counts as a failure; the platform keeps both versions.
  virtual void save(const Owner& owner, const Content& content, Answer<bool> answer) = 0;
};

}  // namespace fm
