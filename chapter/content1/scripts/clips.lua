-- The program of each animated object. The rooms show the same clips as the close-ups and run the
-- same programs, so whatever changes the view first checks where it is.

local clips = {}

local function inView(view)
  return gameMc.label == view
end

-- A waiting point that the clip jumps past, to `onward`, once `counter` has reached `passedAt`.
local function stage(clip, label, counter, passedAt, onward, waiting)
  waitingPoint(clip, label, function()
    if counters[counter] >= passedAt then
      clip:gotoAndStop(onward)
    elseif waiting then
      waiting()
    end
  end)
end

-- The first waiting point of a clip that a press sets going.
local function pressToOpen(clip, counter)
  stage(clip, "a1", counter, 1, "a2", function()
    Click_Movefun(clip, counter, "a1", "slide", counters[counter])
  end)
end

-- The last waiting point, where the clip's `oc` is `item` until `counter` has reached `takenAt`.
-- The item `spent` has done its work by then.
local function reveal(clip, label, item, counter, takenAt, spent)
  waitingPoint(clip, label, function()
    if spent then visiblefalse(spent) end
    if counters[counter] >= takenAt then
      clip.oc.visible = false
    else
      object_takenfun(clip.oc, item, counter, counters[counter])
    end
  end)
end

-- The fuse box.
function clips.mc1(clip)
  local function mc1fun1()
    playsound1("ClickSnd1")
    Click_Movefun(clip, "puzzle1", "a1", "slide", counters.puzzle1)
  end
  local function mc1fun2()
    if inView("zoom1") then gameMc:gotoAndStop("main1") end
  end
  stage(clip, "a1", "puzzle1", 1, "a2", mc1fun1)
  waitingPoint(clip, "a2", mc1fun2)
end

-- The lamps flickering on.
function clips.puz1(clip)
  local function puz1fun1()
    if counters.puzzle1 < 1 then return end
    enablefalse()
    clip:gotoAndPlay(2)
    playsound1("onoff")
    counters.puzzle1 = 2
  end
  local function puz1fun2()
    gameMc:gotoAndStop("main2")
    completeMission(1)
  end
  stage(clip, "a1", "puzzle1", 2, "a2", puz1fun1)
  waitingPoint(clip, "a2", puz1fun2)
end

-- The cupboard.
function clips.mc3(clip)
  stage(clip, "a1", "puzzle3", 1, "a2")
  soundPoint(clip, "s1", "key")
  soundPoint(clip, "s2", "cupboard")
  reveal(clip, "a2", Item.cluePaper, "puzzle3", 2, Item.cupboardKey)
end

-- The cabinet with the combination lock.
function clips.mc4(clip)
  local function mc4fun1()
    showClueAnimation(clip.cluemov)
    openLock{clip = clip, answer = ansarrzmc4, buttons = "n", wheels = "a", button = gameMc.lock1,
             counter = "puzzle4", value = counters.puzzle4, clue = "ipuzzle2", label = "a1", sound = "slide"}
  end
  stage(clip, "a1", "puzzle4", 1, "a2", mc4fun1)
  soundPoint(clip, "s1", "cupboard")
  reveal(clip, "a2", Item.box, "puzzle4", 2, Item.cluePaper)
end

-- The toy theatre.
function clips.mc5(clip)
  local function mc5fun3()
    if inView("zoom5") then gameMc:gotoAndStop("zoom51") end
  end
  pressToOpen(clip, "puzzle5")
  soundPoint(clip, "s1", "slide")
  stage(clip, "a2", "puzzle5", 2, "a3")
  soundPoint(clip, "s3", "slide1")
  stage(clip, "a3", "puzzle5", 3, "a4", mc5fun3)
  reveal(clip, "a4", Item.doorKey, "puzzle5", 4)
end

-- The door.
function clips.mc6(clip)
  local function mc6fun2()
    if inView("zoom6") then gameMc:gotoAndStop("main2") end
  end
  stage(clip, "a1", "puzzle6", 1, "a2")
  soundPoint(clip, "s1", "key")
  soundPoint(clip, "s2", "dooropen")
  waitingPoint(clip, "a2", mc6fun2)
end

-- The socks, close up.
function clips.imc1(clip)
  pressToOpen(clip, "ipuzzle1")
  soundPoint(clip, "s1", "fall")
  reveal(clip, "a2", Item.cupboardKey, "ipuzzle1", 2)
end

-- The gift box, close up.
function clips.imc3(clip)
  pressToOpen(clip, "ipuzzle3")
  soundPoint(clip, "s1", "gift")
  reveal(clip, "a2", Item.toy, "ipuzzle3", 2)
end

-- The way out, once all missions are done.
function clips.final_pan(clip)
  clip.visible = false
  waitingPoint(clip, "a1")
  clip:bind("a2", function()
    clip:stop()
    delay(1000, function() gameMc:gotoAndStop("cong") end)
  end)
end

-- Starts the programs of the named clips of the current view.
return function(...)
  for _, name in ipairs{...} do clips[name](gameMc[name]) end
end
