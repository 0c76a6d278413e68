-- Chapter 1: the drawing room. The counters are its whole state; every view rebuilds itself from them.
--
--   puzzle1   1 lever thrown, 2 lights on         ipuzzle1  1 socks shaken, 3 key taken
--   puzzle2   2 socks taken                       ipuzzle2  1 clue paper read
--   puzzle3   1 unlocked, 3 clue paper taken      ipuzzle3  1 box opened, 3 toy taken
--   puzzle4   1 lock opened, 3 box taken          puzzle6   1 door unlocked
--   puzzle5   1 curtains open, 2 toy placed, 3 tiles solved, 5 key taken

Item = {socks = 1, cupboardKey = 2, cluePaper = 3, box = 4, toy = 5, doorKey = 6}

ansarrzmc4 = {5, 3, 2, 7} -- the lock's combination

main2Arr = {"zoom1", "zoom2", "zoom3", "zoom4", "zoom5", "zoom6"}

innerViews = {[Item.socks] = "iner1", [Item.cluePaper] = "iner2", [Item.box] = "iner3"}

dropRules = {
  {view = "zoom3", item = Item.cupboardKey, counter = "puzzle3", value = 0, target = "mc3", label = "a1", demo = 10},
  {view = "zoom5", item = Item.toy, counter = "puzzle5", value = 1, target = "mc5", label = "a2", demo = 11},
  {view = "zoom6", item = Item.doorKey, counter = "puzzle6", value = 0, target = "mc6", label = "a1", demo = 12},
}

milestones = {
  {"puzzle1", 1}, {"puzzle2", 1}, {"puzzle3", 2}, {"puzzle4", 2}, {"puzzle5", 4},
  {"puzzle6", 1}, {"ipuzzle1", 2}, {"ipuzzle3", 2}, {"ipuzzle2", 1}, {"puzzle5", 3},
}

-- Light the room, find the door's key, open the door.
missionCount = 3

require("views")
require("reading")
require("teaching")
require("hints")

function gameHandler()
  if counters.puzzle1 >= 2 then completeMission(1) end
  if counters.puzzle10 == 1 and counters.puzzle12 == 1 and not flags.task_show then FinishAll() end
end

-- The socks and the box are used up once they are empty.
function inerwindowfun()
  if counters.ipuzzle1 >= 2 then
    visiblefalse(Item.socks)
    markMilestone(7)
  end
  if counters.ipuzzle3 >= 2 then
    visiblefalse(Item.box)
    markMilestone(8)
  end
end

function itemTaken()
  if counters.ipuzzle1 >= 2 then counters.key1 = 1 end
  if counters.puzzle5 >= 4 then
    counters.key2 = 1
    completeMission(2)
  end
  if gameMc.label == "zoom4" and counters.puzzle4 >= 2 and not flags.tutfinish2 then
    gameMc.FinalTut.visible = true
  end
end

function missionsDone()
  gameMc:gotoAndStop("main2")
  gameMc.final_pan.visible = true
  gameMc.final_pan:gotoAndPlay(2)
end
