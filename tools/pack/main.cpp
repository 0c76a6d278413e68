// frostmere-pack: makes key pairs, packs and signs a package's folder, and verifies packages.

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/package/package_file.h"
#include "tools/pack/packer.h"

namespace {

using namespace fm;
using namespace fm::pack;

// Refuses to replace a secret key, but a public.key alone does not stop it, so a run that failed
// between the two files can be repeated.
void makeKeys(const Path& folder) {
  if (exists(folder / "secret.key")) throw SourceError(folder, "holds a key pair already");
  const KeyPair keys = makeKeyPair();
  writeFile(folder / "public.key", keys.publicKey);
  // The mask holds for the rest of the process, so the public key has to be written before it. Set
  // ahead of the secret key, it lets that file come into being without access for group or others.
  umask(S_IRWXG | S_IRWXO);
  writeFile(folder / "secret.key", keys.secretKey);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Makes Frostmere's signed packages.");
  // Exactly one subcommand runs, which is why they can share `file` and `key`.
  app.require_subcommand(1);
  PackOptions options{.assets = FM_ASSETS, .cache = FM_BAKE_CACHE, .soundBaker = FM_SOUND_BAKER};
  Path file;
  Path key;

  CLI::App* keygen = app.add_subcommand("keygen", "Write public.key and secret.key into a folder");
  keygen->add_option("folder", file)->required();
  keygen->callback([&] { makeKeys(file); });

  CLI::App* pack = app.add_subcommand("pack", "Bake, pack and sign a package's folder");
  pack->add_option("source", options.source)->required()->check(CLI::ExistingDirectory);
  pack->add_option("output", file, "NAME.pak; the signature covers NAME")->required();
  pack->add_option("--key", key, "The file of the secret key")->required();
  pack->add_option("--assets", options.assets, "The folder with kit/ and languages.txt");
  pack->add_option("--cache", options.cache, "Where baked pictures and sounds are kept");
  pack->add_flag("--chapter", options.chapter, "Add the sounds that every chapter needs");
  // The stem is signed along with the entries: "out/north.pak" is sealed as "north", and verify,
  // which takes the stem from the file's name again, fails once the file is renamed.
  pack->callback(
      [&] { writeFile(file, sealPackage(file.stem(), Packer(options).entries(), readFile(key))); });

  CLI::App* verify = app.add_subcommand("verify", "Check a package's signature");
  verify->add_option("package", file)->required();
  verify->add_option("--key", key, "The file of the public key")->required();
  verify->callback([&] {
    if (!openPackage(file.stem(), readFile(file), readFile(key))) {
      throw SourceError(file, "is not signed under that name with that key");
    }
  });

  try {
    // The callbacks run during the parse, so their exceptions arrive here too. The macro itself
    // handles faults in the command line and returns their exit code.
    CLI11_PARSE(app, argc, argv);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
