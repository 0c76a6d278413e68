-- Which hint each view gives.

local LOCK_TEXT, TILES_TEXT = 1, 7 -- frames of mcHintContainer

-- The way through the chapter. A view that waits for something hints at the first step still open.
local chain = {
  {counter = "puzzle2", doneAt = 1, hotspot = 2},
  {counter = "ipuzzle1", doneAt = 2, item = Item.socks},
  {counter = "puzzle3", doneAt = 2, hotspot = 3},
  {counter = "ipuzzle2", doneAt = 1, item = Item.cluePaper},
  {counter = "puzzle4", doneAt = 2, hotspot = 4},
  {counter = "ipuzzle3", doneAt = 2, item = Item.box},
  {counter = "puzzle5", doneAt = 4, hotspot = 5},
}

-- A rule for a view that needs the first `steps` of the chain done before its own hint, `ready`.
local function conditionCheck(steps, ready)
  return function()
    for k = 1, steps do
      local step = chain[k]
      if counters[step.counter] < step.doneAt then
        if step.item then return hint.item(step.item) end
        return hint.hotspotIn("main2", step.hotspot)
      end
    end
    ready()
  end
end

local function item(number)
  return function() hint.item(number) end
end

-- The hand while `counter` is below `doneAt`, then the way back.
local function hand(number, counter, doneAt)
  return function()
    if counters[counter] < doneAt then hint.hand(number) else hint.back() end
  end
end

-- A rule for each waiting point of the view's clip.
local function byLabel(clip, rules)
  return function()
    local rule = rules[gameMc[clip].label]
    if rule then rule() end
  end
end

local function firstHotspot()
  for k, name in ipairs(main2Arr) do
    if gameMc[name] and gameMc[name].visible then return hint.hotspot(k) end
  end
end

local function lock()
  if counters.puzzle4 >= 1 then return end
  for k, answer in ipairs(ansarrzmc4) do
    if gameMc.mc4["a" .. k].frame ~= answer then
      -- A guided player sees the combination already.
      if not guided then hint.text(LOCK_TEXT) end
      return
    end
  end
  hint.hand(13)
end

local function cluePaper()
  if guided then
    hint.back()
  elseif counters.puzzle4 < 1 then
    hint.hotspotIn("main2", 4)
  end
end

local function curtains()
  if counters.puzzle5 < 1 then hint.hand(2) end
end

local rules = {
  main1 = firstHotspot,
  main2 = firstHotspot,
  zoom1 = hand(2, "puzzle1", 1),
  zoom2 = hand(3, "puzzle2", 1),
  zoom3 = byLabel("mc3", {a1 = conditionCheck(2, item(Item.cupboardKey)), a2 = hand(4, "puzzle3", 2)}),
  zoom4 = byLabel("mc4", {a1 = conditionCheck(4, lock), a2 = hand(5, "puzzle4", 2)}),
  zoom5 = byLabel("mc5", {a1 = curtains, a2 = conditionCheck(6, item(Item.toy)), a4 = hand(6, "puzzle5", 4)}),
  zoom6 = byLabel("mc6", {a1 = conditionCheck(7, item(Item.doorKey)), a2 = hand(10, "puzzle6", 2)}),
  zoom51 = function() hint.text(TILES_TEXT) end,
  iner1 = byLabel("imc1", {a1 = hand(7, "ipuzzle1", 1), a2 = hand(8, "ipuzzle1", 2)}),
  iner2 = cluePaper,
  iner3 = byLabel("imc3", {a1 = hand(9, "ipuzzle3", 1), a2 = hand(9, "ipuzzle3", 2)}),
}

function hintRule(view)
  if rules[view] then rules[view]() end
end
