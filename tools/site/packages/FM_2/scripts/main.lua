-- The sample chapter: three bells, a rack to hang them on, and a chest.
--
--   bell1..bell3  taken                   puzzle1  1 all three bells held, 2 hung up
--   puzzle2       1 chest open, 3 key taken

local BELLS, KEY = 101, 1

main2Arr = {"zoom1"}
dropRules = {
  {view = "main1", item = BELLS, counter = "puzzle1", value = 1, target = "mc1", label = "a1", demo = 10},
}
milestones = {{"bell1", 1}, {"bell2", 1}, {"bell3", 1}, {"puzzle1", 2}, {"puzzle2", 1}}

local function showProgress()
  markMilestones()
  hintloadfun()
end

-- Each way of arming a take holds one object, so the three bells use three of them.
local function armBells()
  for k, arm in ipairs({object_takenfun2, object_takenfun3, object_takenfun4}) do
    local bell, counter = gameMc:child("obj" .. k), "bell" .. k
    bell.visible = counters[counter] == 0
    if bell.visible then arm(bell, BELLS, counter, 0) end
  end
end

function main1Handler()
  resumePoint()
  GlitterFun()
  armBells()
  local rack = gameMc.mc1
  waitingPoint(rack, "a1", function()
    if counters.puzzle1 >= 2 then rack:gotoAndStop("a2") end
  end)
  soundPoint(rack, "s1", "peal")
  waitingPoint(rack, "a2", function()
    showProgress()
    host.AchievementFun14()
  end)
  if counters.puzzle2 >= 1 then gameMc.mc2:gotoAndStop("a2") end
end

function zoom1Handler()
  resumePoint()
  backFrame = "main1"
  local chest = gameMc.mc2
  waitingPoint(chest, "a1", function()
    if counters.puzzle2 >= 1 then return chest:gotoAndStop("a2") end
    openLock{clip = chest, answer = {4, 2, 6}, buttons = "n", wheels = "a",
             counter = "puzzle2", value = 0, label = "a1", sound = "slide"}
    puzzleHelps{puzzle = 1, video = "https://video.example/frostmere/2/chest", skipped = function()
      counters.puzzle2 = 1
      chest:gotoAndStop("a2")
    end}
  end)
  waitingPoint(chest, "a2", function()
    for _, holder in ipairs({"scont", "scont1", "vcont"}) do gameMc:child(holder).visible = false end
    showProgress()
    -- A run that was left with the key in flight ends as soon as it is resumed.
    if counters.puzzle2 >= 2 then return gameMc:gotoAndStop("cong") end
    object_takenfun(chest.oc, KEY, "puzzle2", 1)
  end)
end

function itemTaken(item)
  if counters.Gobj1 >= 3 and counters.puzzle1 == 0 then counters.puzzle1 = 1 end
  showProgress()
  if item == KEY then delay(150, function() gameMc:gotoAndStop("cong") end) end
end

function hintRule(view)
  if view == "zoom1" then
    if counters.puzzle2 >= 1 then return hint.hand(5) end
    if counters.puzzle1 >= 2 then return hint.text(1) end
    return hint.back()
  end
  for k = 1, 3 do
    if counters["bell" .. k] == 0 then return hint.hand(k + 1) end
  end
  if counters.puzzle1 < 2 then return hint.item(BELLS) end
  hint.hotspot(1)
end
