// In a large batch, sets each plot held as text into its section as it comes near the window,
// and every one before printing.
var held = document.querySelectorAll('script[type="text/x-liftconv-plot"]');
var draw = function (data) {
  if (!data.parentNode) return;
  data.insertAdjacentHTML('afterend', data.textContent);
  data.remove();
};
if (held.length > 0 && 'IntersectionObserver' in window) {
  var near = new IntersectionObserver(function (entries) {
    entries.forEach(function (e) {
      if (!e.isIntersecting) return;
      near.unobserve(e.target);
      draw(e.target.querySelector('script[type="text/x-liftconv-plot"]') || e.target);
    });
  }, { rootMargin: '1500px 0px' });
  held.forEach(function (data) { near.observe(data.parentNode); });
} else {
  held.forEach(draw);
}
window.addEventListener('beforeprint', function () { held.forEach(draw); });
