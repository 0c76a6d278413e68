-- The intro and the story, which play once a run, and the letter on the table.
-- puzzle24 is 1 once the intro has ended, puzzle10 once the story has been closed.

local function onPress(button, action)
  button:on("press", function()
    playsound("arrowsnd")
    action()
  end)
end

function runIntro(intro)
  intro.visible = counters.puzzle24 == 0 and counters.puzzle10 == 0
  local function startprofun1()
    if intro.visible then
      intro:play()
    elseif counters.puzzle10 == 0 then
      gameMc:gotoAndStop("zoom7")
    end
  end
  local function startprofun2()
    counters.puzzle24 = 1
    gameMc:gotoAndStop("zoom7")
  end
  intro:bind("a1", startprofun1)
  waitingPoint(intro, "a2", startprofun2)
end

function zoom7Handler()
  local story = gameMc.sttext2
  local function closeFF1()
    story.visible = false
    counters.puzzle10 = 1
    -- Until the room takes over, nothing of the play screen may be pressed.
    enablefalse()
    delay(50, function()
      enabletrue()
      gameMc:gotoAndStop("main1")
    end)
  end
  local actions = {
    nxt = function() story:gotoAndStop(story.frame + 1) end,
    prev = function() story:gotoAndStop(story.frame - 1) end,
    clsbtn2 = closeFF1,
  }
  local function ClickFFun1(target)
    local action = actions[target.name]
    if not action then return end
    playsound("arrowsnd")
    action()
  end
  story:on("press", ClickFFun1)
end

-- The letter opens on its second page.
function zoom60Handler()
  local letter = gameMc.finaltxt
  letter:gotoAndStop("a2")
  local function finaltxtfun1()
    onPress(letter.nxt, function() letter:gotoAndStop("a2") end)
  end
  local function finaltxtfun2()
    onPress(letter.prev, function() letter:gotoAndStop("a1") end)
    onPress(letter.closeb, function() gameMc:gotoAndStop("main2") end)
  end
  waitingPoint(letter, "a1", finaltxtfun1)
  waitingPoint(letter, "a2", finaltxtfun2)
end
