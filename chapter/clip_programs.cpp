/*
 * Binds script steps, sounds and presses to a view's clips. A press plays the clip from a label,
 * sound points on the way turn input off, and a waiting point turns it on again and lets the
 * script arm the next press.
 */
#include "chapter/clip_programs.h"

namespace fm {

void ClipPrograms::waitingPoint(Element& clip, const std::string& label,
                                const ScriptFunction& step) {
  clip.bindLabel(label, scene_.run, [this, &clip, step] {
    scene_.enabletrue();
    clip.stop();
    step({clip});
  });
}

void ClipPrograms::soundPoint(Element& clip, const std::string& label, const std::string& sound) {
  clip.bindLabel(label, scene_.run, [this, sound] {
    scene_.enablefalse();
    scene_.sounds.playsound1(sound);
  });
}

void ClipPrograms::Click_Movefun(Element& clip, const std::string& counter,
                                 const std::string& label, const std::string& sound, int value) {
  // Dropping the previous binding keeps a single clip armed.
  armed_.drop();
  clip.handCursor = true;
  clip.onPress(armed_, [this, &clip, counter, label, sound, value] {
    armed_.drop();
    clip.handCursor = false;
    scene_.beginStep();
    scene_.sounds.playsound(sound);
    // The new count comes from the value given when the clip was armed, not from the record: armed
    // with 2, a press stores 3.
    scene_.record.set(counter, counterPlus(value, 1));
    overlays_.GlowVisFalseFun();
    clip.gotoAndPlay(label);
  });
}

}  // namespace fm
