// The steps before the one the game sent the player to (the page's #step<i>) are marked done.
// Without scripts the page still shows every step, and the one reached stands out by itself.
(function () {
  function mark() {
    var m = /^#step([0-9]+)$/.exec(location.hash), reached = m ? Number(m[1]) : 0;
    var steps = document.querySelectorAll("li.step");
    for (var i = 0; i < steps.length; i++) {
      if (i + 1 < reached) steps[i].classList.add("done");
      else steps[i].classList.remove("done");
    }
  }
  mark();
  window.addEventListener("hashchange", mark);
})();
