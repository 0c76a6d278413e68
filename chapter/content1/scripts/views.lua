-- What each view does when it is entered.

local runClips = require("clips")

local function room()
  resumePoint()
  GlitterFun()
  resumeTutorial()
end

local function closeUp(back)
  resumePoint()
  backFrame = back
end

function main1Handler()
  room()
  showInstructions()
  runIntro(gameMc.startpro)
  runClips("mc1", "puz1")
  hintloadfun()
end

function main2Handler()
  room()
  hiddenStar(gameMc.star)
  runClips("mc3", "mc4", "mc5", "mc6", "final_pan")

  -- A hotspot goes once its close-up has nothing left to do.
  gameMc.obj2.visible = counters.puzzle2 < 1
  gameMc.zoom2.visible = counters.puzzle2 < 1
  gameMc.zoom3.visible = counters.puzzle3 < 2
  gameMc.zoom4.visible = counters.puzzle4 < 2
  gameMc.zoom5.visible = counters.puzzle5 < 4
  gameMc.zoom6.visible = counters.puzzle6 < 1
  if counters.puzzle6 >= 1 then completeMission(3) end
  markMilestones()
  hintloadfun()
end

function main3Handler()
  resumePoint()
end

function zoom1Handler()
  closeUp("main1")
  runClips("mc1")
end

function zoom2Handler()
  closeUp("main2")
  if counters.puzzle2 >= 1 then
    gameMc.obj2.visible = false
  else
    object_takenfun(gameMc.obj2, Item.socks, "puzzle2", counters.puzzle2)
  end
end

function zoom3Handler()
  closeUp("main2")
  runClips("mc3")
end

function zoom4Handler()
  closeUp("main2")
  prepareTutorialEnd(gameMc.FinalTut)
  gameMc.lock1:gotoAndStop(counters.puzzle4 >= 1 and 2 or 1)
  runClips("mc4")
end

function zoom5Handler()
  closeUp("main2")
  counters.puzzle11 = 1
  runClips("mc5")
end

function zoom6Handler()
  closeUp("main2")
  runClips("mc6")
end

function zoom8Handler() closeUp("main2") end
function zoom9Handler() closeUp("main3") end
function zoom10Handler() closeUp("main3") end

local function tilesDone()
  counters.puzzle5 = 3
  markMilestone(10)
end

local function leaveTiles()
  if gameMc.label == "zoom51" then gameMc:gotoAndStop("zoom5") end
end

function zoom51Handler()
  closeUp("main2")
  if counters.puzzle5 >= 3 then return leaveTiles() end
  puzzleHelps{puzzle = 1, videoID1 = 10, freeText = 6, paidText = 7, skipped = function()
    tilesDone()
    leaveTiles()
  end}
  tileSwap{board = gameMc.puz1, start = {1, 2, 3, 4, 5, 6, 7, 8}, goal = {7, 8, 3, 4, 6, 2, 5, 1}, solved = function()
    tilesDone()
    delay(100, leaveTiles)
  end}
end

function iner1Handler()
  runClips("imc1")
end

function iner2Handler()
  counters.ipuzzle2 = 1
  markMilestone(9)
end

function iner3Handler()
  runClips("imc3")
end
