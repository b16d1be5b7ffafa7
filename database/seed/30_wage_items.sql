-- The items of a wage slip. A company whose spreadsheet has others changes these rows.

INSERT INTO HR_Wage_Config (ColName, ColTitle, DataType, IsBank, SortNo) VALUES
    ('Column1', '出勤天数', 'numeric(18,1)', 0, 1),
    ('Column2', '基本工资', 'numeric(18,2)', 0, 2),
    ('Column3', '计件工资', 'numeric(18,2)', 0, 3),
    ('Column4', '津贴', 'numeric(18,2)', 0, 4),
    ('Column5', '社保', 'numeric(18,2)', 0, 5),
    ('Column6', '个税', 'numeric(18,2)', 0, 6),
    ('Column7', '备注', 'varchar', 1, 7);
