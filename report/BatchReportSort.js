// Sorts the table by the column clicked, numbers as numbers (blank cells last), again to reverse.
document.querySelectorAll('table.files th').forEach(function (th, column) {
  th.addEventListener('click', function () {
    var body = th.closest('table').tBodies[0];
    var ascending = th.dataset.order !== 'asc';
    th.parentNode.querySelectorAll('th').forEach(function (h) { delete h.dataset.order; });
    th.dataset.order = ascending ? 'asc' : 'desc';
    var numeric = th.dataset.type === 'number';
    var key = function (row) {
      var cell = row.cells[column];
      if (!numeric) return cell.textContent;
      var v = parseFloat(cell.dataset.v);
      return isNaN(v) ? Infinity : v;
    };
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a), y = key(b);
      var c = numeric ? (x < y ? -1 : x > y ? 1 : 0) : x.localeCompare(y);
      return ascending ? c : -c;
    });
    rows.forEach(function (r) { body.appendChild(r); });
  });
});
