-- The instructions, and this chapter's part of the tutorial, which guides the player as far as the box.

tutorial = {pages = {2, 3, 4, 5, 6, 7, 12}, guided = 8, confirmSkip = 9, goal = {"puzzle4", 2}}

-- puzzle12 is 1 once the instructions have been closed.
function showInstructions()
  local panel = gameMc.inst_pan1
  panel.visible = counters.puzzle12 == 0
  local function star_hint_clue()
    counters.puzzle12 = 1
    panel.visible = false
    playsound("arrowsnd")
    if not flags.task_show then FinishAll() end
  end
  panel.close_btn:on("press", star_hint_clue)
end

-- A guided player who has read the clue is shown the combination.
function showClueAnimation(cluemov)
  cluemov.visible = guided and counters.ipuzzle2 >= 1 and gameMc.label == "zoom4"
  if cluemov.visible then
    delay(300, function() cluemov:gotoAndStop(cluemov.frameCount) end)
  end
end

function prepareTutorialEnd(panel)
  panel.visible = not guided and not flags.tutfinish2 and counters.puzzle4 >= 2
  panel.btclose:on("press", function()
    panel.visible = false
    Tutclosefun()
  end)
end

function tutorialEnded(how)
  counters[how == "completed" and "puzzle53" or "puzzle33"] = 1
  local cluemov = gameMc:child("mc4.cluemov")
  if cluemov then cluemov.visible = false end
end
