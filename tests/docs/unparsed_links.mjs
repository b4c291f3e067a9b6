// A remark plugin for the links test: warns of text that reads as a link's "](target)" but that
// Markdown took for plain text (a space in the target, say), so that it is no link at all.
const LINK_LIKE = /\]\([^)]*\)/g;

export default function unparsedLinks() {
  return (tree, file) => {
    const visit = (node) => {
      if (node.type === 'text') {
        for (const [text] of node.value.matchAll(LINK_LIKE)) file.message(`Not a link: \`${text}\``, node);
      }
      for (const child of node.children || []) visit(child);
    };
    visit(tree);
  };
}
