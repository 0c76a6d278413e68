// Saves in a real folder, while the process is killed and while the folder takes no writes.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "platform/desktop/file_storage.h"
#include "platform/formats/amf3.h"
#include "tests/game/game_test.h"
#include "tests/support/scratch_folder.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

using Files = std::map<std::string, std::size_t>;  // the hash of each file's bytes, by its name

std::size_t hashOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

// What a process says before and after each write. A pipe carries so little in one piece.
struct WriteNote {
  std::array<char, 64> name{};
  std::size_t hash = 0;
  bool finished = false;
};

class TellingStorage : public FileStorage {
 public:
  TellingStorage(std::string folder, int pipe) : FileStorage(std::move(folder)), pipe_(pipe) {}

  bool write(std::string_view name, std::string_view bytes) override {
    WriteNote note{.hash = hashOf(bytes)};
    name.copy(note.name.data(), note.name.size() - 1);
    tell(note);
    note.finished = FileStorage::write(name, bytes);
    tell(note);
    return note.finished;
  }

 private:
  void tell(const WriteNote& note) const {
    if (::write(pipe_, &note, sizeof note) != sizeof note) _exit(1);
  }
  int pipe_;
};

class LostSave : public GameTest {
 protected:
  LostSave() {
    storage = &disk_;
    desktop.adverts = false;
    seed({{"ssst", 1}});
  }
  ~LostSave() override { kill(); }

  // A process of its own, which ends with 0 if `work` goes well.
  static pid_t spawn(const std::function<void()>& work) {
    if (const pid_t child = fork(); child != 0) return child;
    try {
      work();
    } catch (const DriverError& error) {
      ADD_FAILURE() << error.what();
    }
    std::fflush(stdout);
    _exit(HasFailure() ? 1 : 0);
  }

  static int endOf(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  }

  void enterChapter() {
    reachTitle();
    player_.enter();
  }

  // Leaves out the temporary files, which the game never reads.
  Files storedFiles() const {
    Files found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename();
      if (name.starts_with('.')) continue;
      const std::string bytes = disk_.read(name).value_or("");
      found[name] = hashOf(bytes);
      EXPECT_THAT(name, testing::Not(testing::HasSubstr(".damaged")));
      // A level file starts out empty.
      EXPECT_TRUE(!name.ends_with(".conf") || bytes.empty() || decodeAmf3(bytes)) << name;
    }
    return found;
  }

  // Plays on from what is stored, and is killed so many notes and microseconds later. False when
  // the chapter was finished first.
  bool playUntilKilled(int notes, int microseconds) {
    Files finished = storedFiles();
    Files begun = finished;
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    const pid_t child = spawn([&] {
      TellingStorage telling(folder_.path(), ends[1]);
      storage = &telling;
      enterChapter();
      player_.finish();
    });
    close(ends[1]);
    for (WriteNote note; read(ends[0], &note, sizeof note) == sizeof note;) {
      (note.finished ? finished : begun)[note.name.data()] = note.hash;
      if (notes-- != 0) continue;
      usleep(microseconds);
      ::kill(child, SIGKILL);
    }
    close(ends[0]);
    const int status = endOf(child);
    EXPECT_THAT(status, testing::AnyOf(0, SIGKILL));
    // The write that was under way may have got through; nothing else may differ.
    EXPECT_THAT(storedFiles(), testing::AnyOf(finished, begun));
    killsInAWrite_ += finished == begun ? 0 : 1;
    return status == SIGKILL;
  }

  // `spoil` runs in the playing process, half-way through the chapter.
  void expectToPlayOnAfter(const std::function<void()>& spoil) {
    enterChapter();
    player_.playTo("puzzle3", 1);
    stop();
    const Files old = storedFiles();
    EXPECT_EQ(endOf(spawn([&] {
                spoil();
                enterChapter();
                EXPECT_GE(record("puzzle3").toInt(), 1);
                player_.finish();
                stop();
              })),
              0);
    EXPECT_EQ(storedFiles(), old);
  }

  ScratchFolder folder_;
  FileStorage disk_{folder_.path()};
  ChapterOnePlayer player_{*this};
  int killsInAWrite_ = 0;
};

TEST_F(LostSave, AKilledProcessLeavesEveryFileAsItsLastWriteMadeIt) {
  std::mt19937 dice(1);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same moments in every run
  const auto roll = [&dice](int sides) { return static_cast<int>(dice() % sides); };
  for (int kills = 0; kills < 200 && !HasFailure();) {
    const int notes = roll(16);
    if (playUntilKilled(notes, roll(roll(2) == 0 ? 200 : 10000))) ++kills;
    if (saved("LearderValue").toInt() == 0) continue;
    for (const auto& [name, hash] : storedFiles()) disk_.remove(name);
    seed({{"ssst", 1}});
  }
  RecordProperty("killsInAWrite", killsInAWrite_);
  EXPECT_GT(killsInAWrite_, 0);
}

TEST_F(LostSave, AFullFolderKeepsItsFilesAndTheGamePlaysOn) {
  // As on a full disk, a file can be made and takes a few bytes; then its writes fail.
  expectToPlayOnAfter([] {
    const rlimit room{8, 8};
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &room), 0);
  });
}

TEST_F(LostSave, AReadOnlyFolderKeepsItsFilesAndTheGamePlaysOn) {
  // Permissions do not bind root, so this refuses what a read-only mount refuses.
  struct ReadOnlyMount : FileCalls {
    int open(const std::string& path, int flags) override {
      return (flags & O_ACCMODE) == O_RDONLY ? FileCalls::open(path, flags) : refuse();
    }
    int rename(const std::string&, const std::string&) override { return refuse(); }
    static int refuse() {
      errno = EROFS;
      return -1;
    }
  } mount;
  FileStorage readOnly(folder_.path(), mount);
  expectToPlayOnAfter([&] { storage = &readOnly; });
}

}  // namespace
}  // namespace fm
