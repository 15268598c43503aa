// Korvanel's navigation tree. The script of a run builds the tree with gFld, gLnk, insFld and insDoc, leaving
// its root in foldersTree; the tree page then calls initializeDocument. Labels are HTML.

// The run's script sets these options. It sets some others too, which have no effect here.
var STARTALLOPEN = 0;
var WRAPTEXT = 1;
var HIGHLIGHT = 1;

// A folder; with an empty link it only opens and closes.
function gFld(label, link) {
  return { label: label, link: link, children: [] };
}

// An entry. The first argument is always "R": the link opens in the frame on the right.
function gLnk(frame, label, link) {
  return { label: label, link: link };
}

function insFld(parent, folder) {
  parent.children.push(folder);
  return folder;
}

var insDoc = insFld;

var treeStyle = `
  #tree { margin-top: 10px; font: 12px/1.35 system-ui, sans-serif; color: #1d2733; }
  #tree h1 { margin: 0 0 8px; font-size: 12px; color: #1f5f8b; overflow-wrap: anywhere; }
  #tree h1 i { font-style: normal; }
  #tree ul { margin: 0; padding: 0; list-style: none; }
  #tree details > ul { margin-left: 4px; padding-left: 7px; border-left: 1px solid #d5dde5; }
  #tree summary { padding: 2px 0 2px 13px; text-indent: -13px; font-weight: 600; cursor: pointer; }
  #tree summary::marker { color: #7b8a99; }
  #tree a { color: inherit; border-radius: 3px; }
  #tree li > a { display: block; padding: 2px 4px; overflow-wrap: anywhere; }
  #tree a:hover { background: #e8f1f8; }
  #tree a.selected { background: #1f5f8b; color: white; }`;

function addElement(parent, tag) {
  return parent.appendChild(document.createElement(tag));
}

function highlight(link) {
  const previous = document.querySelector("#tree .selected");
  if (previous) previous.classList.remove("selected");
  link.classList.add("selected");
}

function drawLabel(parent, node) {
  const label = addElement(parent, node.link ? "a" : "span");
  label.innerHTML = node.label;
  if (!node.link) return label;
  label.href = node.link;
  label.target = "basefrm";
  if (HIGHLIGHT) label.addEventListener("click", () => highlight(label));
  return label;
}

// Draws the content of a folder. `openNode`, if it is one of its folders, starts open.
function drawChildren(parent, folder, openNode) {
  const list = addElement(parent, "ul");
  for (const node of folder.children) {
    const item = addElement(list, "li");
    if (!node.children) {
      drawLabel(item, node);
      continue;
    }
    const details = addElement(item, "details");
    details.open = Boolean(STARTALLOPEN) || !canFoldTree || node === openNode;
    const label = drawLabel(addElement(details, "summary"), node);
    // A link takes the click that would otherwise have opened its folder.
    if (node.link) label.addEventListener("click", () => (details.open = true));
    drawChildren(details, node);
  }
}

function initializeDocument() {
  addElement(document.head, "style").textContent = treeStyle;
  const tree = addElement(document.body, "nav");
  tree.id = "tree";
  if (!WRAPTEXT) tree.style.whiteSpace = "nowrap";
  drawLabel(addElement(tree, "h1"), foldersTree);
  const latestRun = foldersTree.children[foldersTree.children.length - 1];
  drawChildren(tree, foldersTree, latestRun);
}
